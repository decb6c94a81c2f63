// Rigidbody: makes its object (and the colliders on it and its children) move under physics.
//
// The fields are read at each physics step and written back after it: set `velocity` to zero to
// stop a body, flip `isKinematic` to hand its pose to code (it then follows its transform and
// pushes other bodies), clear `useGravity` to let it float.
#pragma once
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

struct BodyBinding;

class Rigidbody : public Behaviour {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1;
  bool isKinematic = false;
  bool useGravity = true;
  Vec3 velocity{0, 0, 0};
  Vec3 angularVelocity{0, 0, 0};  // radians per second
  float drag = 0;
  float angularDrag = 0.05f;

  // A force (newtons) applied over the next physics step.
  void AddForce(Vec3 force);

  void ReadFields(FieldReader& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  std::unique_ptr<BodyBinding> binding_;
  int worldSlot_ = -1;  // place in the world's list while registered
  Vec3 pendingForce_{0, 0, 0};
};

}  // namespace engine
