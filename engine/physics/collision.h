// Collision and RaycastHit: what contact callbacks and queries report.
#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};  // points toward the receiving collider
  float separation = 0;  // negative while the shapes overlap
};

// Given to OnCollisionEnter/Exit: `collider` is the other one.
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
  Vec3 relativeVelocity{0, 0, 0};
  std::vector<ContactPoint> contacts;  // empty on exit
  GameObject* gameObject() const;
  Transform* transform() const;
};

struct RaycastHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody() const;
  GameObject* gameObject() const;
  Transform* transform() const;
};

}  // namespace engine
