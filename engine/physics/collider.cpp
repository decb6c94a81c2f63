// Collider registration with the physics world.
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_bindings.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {
uint64_t gNextSerial = 1;
}  // namespace

Collider::Collider() : serial_(gNextSerial++) {}

Collider::~Collider() {
  if (binding_)
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->RemoveCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = transform(); t; t = t->parent())
    for (Rigidbody* b : t->gameObject()->GetComponents<Rigidbody>())
      if (b->isActiveAndEnabled()) return b;
  return nullptr;
}

void Collider::ReadFields(FieldReader& f) {
  bool on = enabled();
  f("isTrigger", isTrigger)("enabled", on);
  SetEnabled(on);
}

void Collider::OnEnable() { Physics::EnsureInstalled(Engine::Get()).AddCollider(this); }

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Instance()) world->RemoveCollider(this);
}

}  // namespace engine
