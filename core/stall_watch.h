// StallWatch: tells when a walking figure has stopped getting closer to its goal, so that any
// figure (visitor, staff, and whoever walks next) gives the goal up instead of standing for good.
#pragma once
#include "engine/core/math.h"

namespace game {

class StallWatch {
 public:
  static constexpr float kStallSeconds = 20.0f;  // a walk that gets no closer for this long is given up
  static constexpr float kProgressStep = 0.05f;

  void Start(engine::Vec3 from, engine::Vec3 goal);
  void Stop() { watching_ = gaveUp_ = false; }
  // True while watching a walk toward `goal` (within the progress step), given up or not.
  bool Watches(engine::Vec3 goal) const;
  // Called each frame with the figure's position; true once the walk has stalled, and from then on.
  bool Stalled(engine::Vec3 position, float dt);
  bool watching() const { return watching_; }
  bool gaveUp() const { return gaveUp_; }

 private:
  bool watching_ = false;
  bool gaveUp_ = false;
  engine::Vec3 goal_{0, 0, 0};
  float best_ = 0;
  float stalledFor_ = 0;
};

}  // namespace game
