// Collider registration with the physics world.
#include "engine/physics/collider.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_bindings.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

// Registered here rather than in their own files: every use of physics links this file, so the
// kinds that only scene data names still register.
REGISTER_COMPONENT(BoxCollider);
REGISTER_COMPONENT(SphereCollider);
REGISTER_COMPONENT(CapsuleCollider);
REGISTER_COMPONENT(MeshCollider);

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
    for (const auto& component : t->gameObject()->components())
      if (auto* b = component->As<Rigidbody>(); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

void Collider::FieldsWritten() {
  if (binding_) binding_->world->QueueCollider(*this);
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

void Collider::AppendBoxTriangles(Vec3 center, Vec3 half, std::vector<Vec3>& vertices,
                                  std::vector<int>& triangles) const {
  const Mat4 toWorld = transform()->localToWorldMatrix();
  const int base = static_cast<int>(vertices.size());
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
    vertices.push_back(Vec3(toWorld * Vec4(center + corner, 1)));
  }
  // Corner index bits: 1 = +x, 2 = +y, 4 = +z; wound so that the top faces face up for Recast.
  static constexpr int kFaces[12][3] = {{0, 1, 5}, {0, 5, 4}, {2, 6, 7}, {2, 7, 3}, {0, 2, 3}, {0, 3, 1},
                                        {4, 5, 7}, {4, 7, 6}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
  for (const auto& f : kFaces) triangles.insert(triangles.end(), {base + f[0], base + f[1], base + f[2]});
}

}  // namespace engine
