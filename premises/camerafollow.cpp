// Camerafollow: heading about the target's up, pitch within limits, distance pulled in by walls.
#include "premises/camerafollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"

namespace game {
// Turns look and zoom input into a smoothed orbit around a followed object. SetFollowTransform
// picks the target and resets distance and pitch; until it has been given one, UpdateWithInput
// returns at once. Heading, pitch and distance are kept between calls as goals, and the pose shown
// eases toward them through Blend. The obstruction cast comes last and decides the distance really
// used.
REGISTER_COMPONENT(Camerafollow);

using engine::Quat;
using engine::Vec3;

void Camerafollow::ReadFields(engine::FieldReader& f) {
  f("FollowingSharpness", FollowingSharpness)("DefaultDistance", DefaultDistance)("MinDistance", MinDistance);
  f("MaxDistance", MaxDistance)("DistanceMovementSpeed", DistanceMovementSpeed);
  f("DistanceMovementSharpness", DistanceMovementSharpness)("DefaultVerticalAngle", DefaultVerticalAngle);
  f("MinVerticalAngle", MinVerticalAngle)("MaxVerticalAngle", MaxVerticalAngle)("RotationSpeed", RotationSpeed);
  f("RotationSharpness", RotationSharpness)("FollowPointFraming", FollowPointFraming)("InvertX", InvertX);
  f("InvertY", InvertY)("ObstructionCheckRadius", obstruction.ObstructionCheckRadius);
}

// The share of the remaining gap to close in this step, so easing hardly depends on frame rate.
// Sharpness 10 over 0.02 s gives 1 - e^-0.2, about 0.18; the default 10000 gives practically 1, a
// snap.
float Camerafollow::Blend(float sharpness, float deltaTime) { return 1 - std::exp(-sharpness * deltaTime); }

void Camerafollow::SetFollowTransform(engine::Transform* target) {
  followTarget_ = target ? target->gameObject() : nullptr;
  targetDistance_ = DefaultDistance;
  targetVerticalAngle_ = DefaultVerticalAngle;
  if (!target) return;
  followPosition_ = target->position();
  planarDirection_ = target->forward();
}

void Camerafollow::UpdateWithInput(float deltaTime, float zoomInput, Vec3 rotationInput) {
  if (!followTarget_) return;
  engine::Transform& target = followTarget_->transform();
  const Vec3 up = target.up();
  if (InvertX) rotationInput.x = -rotationInput.x;
  if (InvertY) rotationInput.y = -rotationInput.y;

  // Heading about the target's up, then the pitch within its limits.
  const Quat turn = glm::angleAxis(glm::radians(rotationInput.x * RotationSpeed), up);
  planarDirection_ = turn * planarDirection_;
  // Drops any part along up, so the heading stays level even if the target's up has tilted since
  // the last call.
  planarDirection_ -= up * glm::dot(planarDirection_, up);
  // A heading parallel to up leaves nothing to normalize, so the target's own forward takes over.
  if (glm::length(planarDirection_) < 1e-5f) planarDirection_ = target.forward();
  planarDirection_ = glm::normalize(planarDirection_);
  // Positive y input lowers the angle: 20 with input 5 at speed 1 becomes 15.
  targetVerticalAngle_ =
      std::clamp(targetVerticalAngle_ - rotationInput.y * RotationSpeed, MinVerticalAngle, MaxVerticalAngle);
  const Quat planarRotation = engine::LookRotation(planarDirection_, up);
  const Quat pitch = engine::EulerDegrees({targetVerticalAngle_, 0, 0});
  const Quat wanted = planarRotation * pitch;
  const Quat rotation = glm::slerp(transform()->rotation(), wanted, Blend(RotationSharpness, deltaTime));

  targetDistance_ = std::clamp(targetDistance_ + zoomInput * DistanceMovementSpeed, MinDistance, MaxDistance);
  followPosition_ += (target.position() - followPosition_) * Blend(FollowingSharpness, deltaTime);
  // Taken from the eased rotation, not the wanted one, so offset and view direction agree.
  const Vec3 backward = -(rotation * engine::kForward);
  const float distance =
      obstruction.Update(followPosition_, backward, targetDistance_, DistanceMovementSharpness, deltaTime);
  const Vec3 framing = rotation * Vec3(FollowPointFraming.x, FollowPointFraming.y, 0);
  transform()->SetPositionAndRotation(followPosition_ + backward * distance + framing, rotation);
}

}  // namespace game
