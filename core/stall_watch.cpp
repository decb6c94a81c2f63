// The stall watch every walking figure shares.
#include "core/stall_watch.h"

namespace game {

// Judges progress by the closest distance to the goal so far: Start resets that record, and
// Stalled restarts its clock when the record is beaten by more than kProgressStep.
void StallWatch::Start(engine::Vec3 from, engine::Vec3 goal) {
  watching_ = true;
  gaveUp_ = false;
  goal_ = goal;
  best_ = glm::distance(from, goal);
  stalledFor_ = 0;
}

bool StallWatch::Watches(engine::Vec3 goal) const { return watching_ && glm::distance(goal, goal_) <= kProgressStep; }

bool StallWatch::Stalled(engine::Vec3 position, float dt) {
  if (!watching_) return false;
  if (gaveUp_) return true;
  const float d = glm::distance(position, goal_);
  // With best_ at 10, a distance of 9.96 leaves it at 10, so slow gains add up until 9.94 counts.
  if (d < best_ - kProgressStep) {
    best_ = d;
    stalledFor_ = 0;
    return false;
  }
  stalledFor_ += dt;
  gaveUp_ = stalledFor_ >= kStallSeconds;
  return gaveUp_;
}

}  // namespace game
