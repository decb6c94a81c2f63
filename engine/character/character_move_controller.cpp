// The walking controller's velocity, rotation, jump and crouch rules.
#include "engine/character/character_move_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/character/kinematic_character_motor.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace engine {

REGISTER_COMPONENT(CharacterMoveController);

namespace {

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) { return v - normal * glm::dot(v, normal); }

Vec3 ClampMagnitude(Vec3 v, float max) {
  const float l = glm::length(v);
  return l > max && l > 0 ? v * (max / l) : v;
}

// Near-zero vectors give exactly zero instead of a division blow-up; callers compare with Vec3(0)
// to detect that.
Vec3 SafeNormalize(Vec3 v) {
  const float l = glm::length(v);
  return l > 1e-6f ? v / l : Vec3(0);
}

// The fraction of the way toward a target that a sharpness covers in one step.
float Approach(float sharpness, float deltaTime) { return 1 - std::exp(-sharpness * deltaTime); }

}  // namespace

void CharacterMoveController::ReadFields(FieldReader& f) {
  f("Motor", Motor)("MaxStableMoveSpeed", MaxStableMoveSpeed)("StableMovementSharpness", StableMovementSharpness);
  f("OrientationSharpness", OrientationSharpness)("MaxAirMoveSpeed", MaxAirMoveSpeed);
  f("AirAccelerationSpeed", AirAccelerationSpeed)("Drag", Drag)("AllowJumpingWhenSliding", AllowJumpingWhenSliding);
  f("JumpUpSpeed", JumpUpSpeed)("JumpScalableForwardSpeed", JumpScalableForwardSpeed);
  f("JumpPreGroundingGraceTime", JumpPreGroundingGraceTime)("JumpPostGroundingGraceTime", JumpPostGroundingGraceTime);
  f("Gravity", Gravity)("CrouchedCapsuleHeight", CrouchedCapsuleHeight)("StandingCapsuleHeight", StandingCapsuleHeight);
  f("IgnoredColliders", IgnoredColliders)("MeshRoot", MeshRoot)("CameraFollowPoint", CameraFollowPoint);
}

void CharacterMoveController::Awake() {
  // An authored Motor wins; otherwise the one on the same object is used. Without either, the
  // callbacks and SetInputs do nothing.
  if (!Motor) Motor = gameObject()->GetComponent<KinematicCharacterMotor>();
  if (Motor) Motor->CharacterController = this;
}

// Turns raw input into world-space vectors and pending requests, which the motor's later callbacks
// consume. Nothing moves here, though a crouch resizes the capsule at once.
void CharacterMoveController::SetInputs(const CharacterInputs& inputs) {
  if (!Motor) return;
  const Vec3 up = Motor->CharacterUp();
  // Full diagonal input (1, 1) has length 1.41 and is cut to 1, so diagonals are not faster; a
  // half-pushed stick keeps its smaller length.
  const Vec3 move = ClampMagnitude({inputs.MoveAxisRight, 0, inputs.MoveAxisForward}, 1);
  Vec3 heading = SafeNormalize(ProjectOnPlane(inputs.CameraRotation * kForward, up));
  // A camera looking straight up or down has no forward part in the ground plane, so its up vector
  // supplies the heading.
  if (heading == Vec3(0)) heading = SafeNormalize(ProjectOnPlane(inputs.CameraRotation * kUp, up));
  moveInputVector_ = LookRotation(heading, up) * move;
  lookInputVector_ = heading;
  if (inputs.JumpDown) {
    timeSinceJumpRequested_ = 0;
    jumpRequested = true;
  }
  if (inputs.CrouchDown) {
    shouldBeCrouching_ = true;
    Crouch();
  } else if (inputs.CrouchUp) {
    // Only the wish is cleared; AfterCharacterUpdate does the standing up once there is room.
    shouldBeCrouching_ = false;
  }
}

void CharacterMoveController::Crouch() {
  if (isCrouching_) return;
  isCrouching_ = true;
  Motor->SetCapsuleDimensions(Motor->CapsuleRadius, CrouchedCapsuleHeight, CrouchedCapsuleHeight * 0.5f);
  if (MeshRoot) MeshRoot->transform().localScale = {1, 0.5f, 1};
}

// CharacterOverlap takes only a pose, so the capsule is grown first and then tested where it
// stands. If something is in the way the crouched size is restored and isCrouching_ stays true,
// which makes AfterCharacterUpdate try again on its next call.
void CharacterMoveController::TryStandUp() {
  const float radius = Motor->CapsuleRadius;
  Motor->SetCapsuleDimensions(radius, StandingCapsuleHeight, StandingCapsuleHeight * 0.5f);
  const Transform& t = *Motor->transform();
  if (!Motor->CharacterOverlap(t.position(), t.rotation()).empty()) {
    Motor->SetCapsuleDimensions(radius, CrouchedCapsuleHeight, CrouchedCapsuleHeight * 0.5f);  // no room yet
    return;
  }
  if (MeshRoot) MeshRoot->transform().localScale = {1, 1, 1};
  isCrouching_ = false;
}

void CharacterMoveController::UpdateRotation(Quat& currentRotation, float deltaTime) {
  if (!Motor || glm::length(lookInputVector_) <= 0 || OrientationSharpness <= 0) return;
  const Vec3 forward = currentRotation * kForward;
  // Mixing two nearly opposite directions can cancel to zero; the rotation is then left unchanged
  // for this step.
  const Vec3 smoothed = SafeNormalize(glm::mix(forward, lookInputVector_, Approach(OrientationSharpness, deltaTime)));
  if (smoothed != Vec3(0)) currentRotation = LookRotation(smoothed, Motor->CharacterUp());
}

void CharacterMoveController::UpdateVelocity(Vec3& velocity, float deltaTime) {
  if (!Motor) return;
  // Movement is settled before the jump, so ground smoothing does not damp the jump's impulse in
  // the same step.
  if (Motor->GroundingStatus.IsStableOnGround)
    UpdateGroundVelocity(velocity, deltaTime);
  else
    UpdateAirVelocity(velocity, deltaTime);
  // Cleared before TryJump may set it; AfterCharacterUpdate reads it later in the step.
  jumpedThisFrame_ = false;
  timeSinceJumpRequested_ += deltaTime;
  if (jumpRequested) TryJump(velocity);
}

void CharacterMoveController::UpdateGroundVelocity(Vec3& velocity, float deltaTime) const {
  const Vec3 ground = Motor->GroundingStatus.GroundNormal;
  // Turns the velocity along the slope while keeping its speed, so a change of incline costs
  // nothing.
  velocity = Motor->GetDirectionTangentToSurface(velocity, ground) * glm::length(velocity);
  const Vec3 inputRight = glm::cross(moveInputVector_, Motor->CharacterUp());
  // Tilts the input into the ground plane at its original length. On flat ground input (0, 0, 1)
  // gives right (-1, 0, 0) and comes back as (0, 0, 1).
  const Vec3 reoriented = SafeNormalize(glm::cross(ground, inputRight)) * glm::length(moveInputVector_);
  velocity = glm::mix(velocity, reoriented * MaxStableMoveSpeed, Approach(StableMovementSharpness, deltaTime));
}

void CharacterMoveController::UpdateAirVelocity(Vec3& velocity, float deltaTime) const {
  const Vec3 up = Motor->CharacterUp();
  if (glm::length(moveInputVector_) > 0) {
    Vec3 added = moveInputVector_ * AirAccelerationSpeed * deltaTime;
    const Vec3 planar = ProjectOnPlane(velocity, up);
    // Below the limit, input may raise the planar speed only up to it: at 9 of 10, an added 3
    // straight ahead becomes 1. Above the limit, only the part pushing further along the motion is
    // removed, so input can still steer or brake and speed gained elsewhere is kept.
    if (glm::length(planar) < MaxAirMoveSpeed)
      added = ClampMagnitude(planar + added, MaxAirMoveSpeed) - planar;
    else if (glm::dot(planar, added) > 0)
      added = ProjectOnPlane(added, SafeNormalize(planar));
    // No climbing of steep slopes from the air.
    if (Motor->GroundingStatus.FoundAnyGround && glm::dot(velocity + added, added) > 0) {
      // The double cross product is the horizontal part of the ground normal. Removing it from the
      // input leaves only movement across the slope; on level ground it is zero and changes
      // nothing.
      const Vec3 wall = SafeNormalize(glm::cross(glm::cross(up, Motor->GroundingStatus.GroundNormal), up));
      added = ProjectOnPlane(added, wall);
    }
    velocity += added;
  }
  velocity += Gravity * deltaTime;
  // Dividing, rather than multiplying by 1 - Drag * deltaTime, keeps the factor positive for large
  // drags or steps, so drag cannot reverse the motion.
  velocity *= 1 / (1 + Drag * deltaTime);
}

bool CharacterMoveController::CanJumpFromGround() const {
  const auto& g = Motor->GroundingStatus;
  return AllowJumpingWhenSliding ? g.FoundAnyGround : g.IsStableOnGround;
}

void CharacterMoveController::TryJump(Vec3& velocity) {
  // Returning here leaves the request pending, so a press just before landing still works until
  // AfterCharacterUpdate expires it. The second condition allows a jump shortly after walking off
  // an edge.
  if (jumpConsumed_ || !(CanJumpFromGround() || timeSinceLastAbleToJump_ <= JumpPostGroundingGraceTime)) return;
  const auto& g = Motor->GroundingStatus;
  const Vec3 up = Motor->CharacterUp();
  // On ground too steep to stand on, the jump pushes off along the surface normal.
  const Vec3 direction = g.FoundAnyGround && !g.IsStableOnGround ? g.GroundNormal : up;
  Motor->ForceUnground(0.1f);
  // The present vertical speed is cancelled first: falling at 3 with JumpUpSpeed 10 on a
  // straight-up jump leaves 10, not 7.
  velocity += direction * JumpUpSpeed - up * glm::dot(velocity, up);
  velocity += moveInputVector_ * JumpScalableForwardSpeed;
  jumpRequested = false;
  jumpConsumed_ = true;
  jumpedThisFrame_ = true;
}

void CharacterMoveController::AfterCharacterUpdate(float deltaTime) {
  if (!Motor) return;
  // Checked after UpdateVelocity has tried the jump, so even a grace time of 0 gives a request one
  // attempt.
  if (jumpRequested && timeSinceJumpRequested_ > JumpPreGroundingGraceTime) jumpRequested = false;
  if (CanJumpFromGround()) {
    // The grounding status can still show ground in the step that jumped; clearing the flag then
    // would let a second jump through within the grace time.
    if (!jumpedThisFrame_) jumpConsumed_ = false;
    timeSinceLastAbleToJump_ = 0;
  } else {
    timeSinceLastAbleToJump_ += deltaTime;
  }
  if (isCrouching_ && !shouldBeCrouching_) TryStandUp();
}

bool CharacterMoveController::IsColliderValidForCollisions(const Collider& collider) {
  return std::none_of(IgnoredColliders.begin(), IgnoredColliders.end(),
                      [&](const Ref<Collider>& c) { return c.get() == &collider; });
}

}  // namespace engine
