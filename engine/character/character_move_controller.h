// CharacterMoveController: the ordinary walking controller of a KinematicCharacterMotor.
//
// It turns inputs relative to a camera into a target velocity: on stable ground the velocity
// approaches it along the slope; in the air inputs accelerate the body up to an air speed under
// gravity and drag. A jump (requested, and grounded or just off the ground) replaces the upward
// velocity, adds a forward push and unsticks the body for 0.1 s. Crouching shrinks the capsule;
// standing up restores it only when nothing overlaps the standing capsule.
#pragma once
#include <limits>
#include <vector>

#include "engine/character/character_controller_callbacks.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Collider;
class GameObject;
class KinematicCharacterMotor;

struct CharacterInputs {
  float MoveAxisForward = 0;  // -1..1
  float MoveAxisRight = 0;    // -1..1
  Quat CameraRotation{1, 0, 0, 0};
  bool JumpDown = false;
  bool CrouchDown = false;
  bool CrouchUp = false;
};

class CharacterMoveController : public Behaviour, public ICharacterController {
 public:
  Ref<KinematicCharacterMotor> Motor;  // the one on this object when not set

  float MaxStableMoveSpeed = 10;
  float StableMovementSharpness = 15;
  float OrientationSharpness = 10;
  float MaxAirMoveSpeed = 15;
  float AirAccelerationSpeed = 15;
  float Drag = 0.1f;
  bool AllowJumpingWhenSliding = false;
  float JumpUpSpeed = 2;
  float JumpScalableForwardSpeed = 10;
  float JumpPreGroundingGraceTime = 0.1f;   // a jump asked for just before landing still happens
  float JumpPostGroundingGraceTime = 0.1f;  // and one asked for just after leaving the ground
  Vec3 Gravity{0, -30, 0};
  float CrouchedCapsuleHeight = 1;
  float StandingCapsuleHeight = 2;
  std::vector<Ref<Collider>> IgnoredColliders;  // passed through
  Ref<GameObject> MeshRoot;                     // the visible body, halved in height while crouching
  Ref<GameObject> CameraFollowPoint;            // the eyes

  bool jumpRequested = false;

  void ReadFields(FieldReader& f) override;
  void Awake() override;

  void SetInputs(const CharacterInputs& inputs);
  bool isCrouching() const { return isCrouching_; }

  void UpdateRotation(Quat& currentRotation, float deltaTime) override;
  void UpdateVelocity(Vec3& currentVelocity, float deltaTime) override;
  void AfterCharacterUpdate(float deltaTime) override;
  bool IsColliderValidForCollisions(const Collider& collider) override;

 private:
  void UpdateGroundVelocity(Vec3& velocity, float deltaTime) const;
  void UpdateAirVelocity(Vec3& velocity, float deltaTime) const;
  void TryJump(Vec3& velocity);
  void Crouch();
  void TryStandUp();
  bool CanJumpFromGround() const;

  Vec3 moveInputVector_{0, 0, 0};
  Vec3 lookInputVector_{0, 0, 0};
  float timeSinceJumpRequested_ = std::numeric_limits<float>::infinity();
  float timeSinceLastAbleToJump_ = 0;
  bool jumpConsumed_ = false;
  bool jumpedThisFrame_ = false;
  bool shouldBeCrouching_ = false;
  bool isCrouching_ = false;
};

}  // namespace engine
