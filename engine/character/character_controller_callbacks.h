// ICharacterController: what a kinematic character motor asks its controller every physics step.
#pragma once
#include "engine/core/math.h"

namespace engine {

class Collider;

class ICharacterController {
 public:
  virtual ~ICharacterController() = default;
  virtual void BeforeCharacterUpdate(float /*deltaTime*/) {}
  // After the ground under the character has been probed.
  virtual void PostGroundingUpdate(float /*deltaTime*/) {}
  virtual void UpdateRotation(Quat& currentRotation, float deltaTime) = 0;
  virtual void UpdateVelocity(Vec3& currentVelocity, float deltaTime) = 0;
  virtual void AfterCharacterUpdate(float /*deltaTime*/) {}
  // False for colliders the character passes through.
  virtual bool IsColliderValidForCollisions(const Collider& /*collider*/) { return true; }
};

}  // namespace engine
