/*
 * Places its object in the pose authored for the state the Animator on the same object is in,
 * blending from the previous state's pose. LateUpdate derives the blend from the animator's
 * stateTime, so no timer is kept here.
 */
#include "engine/animation/animator_pose.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

REGISTER_COMPONENT(AnimatorPose);

void AnimatorPose::Pose::ReadFields(FieldReader& f) { f("state", state)("position", position)("rotation", rotation); }

void AnimatorPose::ReadFields(FieldReader& f) { f("poses", poses)("blendSeconds", blendSeconds); }

const AnimatorPose::Pose* AnimatorPose::Find(const std::string& state) const {
  for (const Pose& p : poses)
    if (p.state == state) return &p;
  return nullptr;
}

void AnimatorPose::LateUpdate() {
  const Animator* animator = gameObject()->GetComponent<Animator>();
  if (!animator) return;
  const Pose* to = Find(animator->currentState());
  if (!to) return;
  const float t = blendSeconds > 0 ? std::clamp(animator->stateTime() / blendSeconds, 0.0f, 1.0f) : 1.0f;
  // A finished pose is written once and then left alone until the state changes or is re-entered.
  if (t >= 1 && placedState_ == to->state) return;
  const Pose* from = Find(animator->previousState());
  if (!from) from = to;
  Transform& pose = *transform();
  pose.localPosition = glm::mix(from->position, to->position, t);
  pose.localRotation = glm::slerp(EulerDegrees(from->rotation), EulerDegrees(to->rotation), t);
  // Emptied during a blend, so the frame that reaches t = 1 still writes the final pose.
  placedState_ = t >= 1 ? to->state : std::string();
}

}  // namespace engine
