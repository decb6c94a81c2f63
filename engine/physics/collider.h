// Collider: the base of the shapes that ray casts, overlaps, triggers and rigid bodies see.
//
// A collider is part of the physics world while it is enabled on an active object. It takes its
// object's layer, world pose and scale; its fields (isTrigger, center, sizes) may change at run
// time and take effect at the next physics step or query. A collider belongs to the nearest
// Rigidbody on its object or an ancestor; without one it is static scenery.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/tracked.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
struct ColliderBinding;

class Collider : public Behaviour {
 public:
  Collider();
  ~Collider() override;

  static constexpr float kMinShapeSize = 1e-4f;

 protected:
  // Tells the physics world that a field changed, so it rebuilds this collider at its next sync.
  void FieldsWritten();
  template <class T>
  using Field = Tracked<T, Collider, &Collider::FieldsWritten>;

 public:
  // A trigger reports overlaps (OnTrigger*) and blocks nothing.
  Field<bool> isTrigger{this, false};

  // The body this collider moves with, or nullptr when it is static.
  Rigidbody* attachedRigidbody() const;
  // Distinguishes colliders in a stable order (creation order).
  uint64_t serial() const { return serial_; }

  void ReadFields(FieldReader& f) override;
  void OnEnable() override;
  void OnDisable() override;

  // The shape's centre in the object's local space.
  virtual Vec3 LocalCenter() const = 0;
  // A new Bullet shape at the given world scale; `convex` when it must move with a body.
  virtual std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale, bool convex) const = 0;
  // Values whose change means the shape must be rebuilt.
  virtual void AppendShapeKey(std::vector<float>& key) const = 0;
  // The shape as world-space triangles (rounded shapes as their box), for building navigation.
  virtual void AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& triangles) const = 0;

 protected:
  // An oriented box in the object's local space, as twelve world-space triangles.
  void AppendBoxTriangles(Vec3 center, Vec3 halfSize, std::vector<Vec3>& vertices, std::vector<int>& triangles) const;

 private:
  friend class PhysicsWorld;
  std::unique_ptr<ColliderBinding> binding_;
  uint64_t serial_;
  int worldSlot_ = -1;  // place in the world's list while registered
};

}  // namespace engine
