// Rigidbody registration with the physics world and its authored fields.
#include "engine/physics/rigidbody.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_bindings.h"
#include "engine/physics/physics_world.h"

namespace engine {

// Ties a body's place in the physics world to being enabled: OnEnable adds it, OnDisable removes
// it, and the destructor removes it too if binding_ is still set.
REGISTER_COMPONENT(Rigidbody);

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (binding_)
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->RemoveBody(this);
}

// Calls before a step add up: (1,0,0) and then (0,2,0) leave (1,2,0) pending.
void Rigidbody::AddForce(Vec3 force) { pendingForce_ += force; }

void Rigidbody::ReadFields(FieldReader& f) {
  // velocity and angularVelocity are not read here, so they keep their zero defaults.
  f("mass", mass)("isKinematic", isKinematic)("useGravity", useGravity)("drag", drag)("angularDrag", angularDrag);
}

void Rigidbody::OnEnable() { Physics::EnsureInstalled(Engine::Get()).AddBody(this); }

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Instance()) world->RemoveBody(this);
}

}  // namespace engine
