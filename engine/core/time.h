// Time: the frame clock. Scaled time stops at time scale 0; real time never does.
#pragma once
#include <cstdint>

namespace engine {

class Time {
 public:
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : static_cast<float>(delta_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double unscaledTime() const { return unscaledTime_; }
  double realtimeSinceStartup() const { return unscaledTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  int64_t frameCount() const { return frameCount_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0 ? step : fixedDeltaTime_; }
  // The longest scaled step one frame may take, so a stall does not jump the game ahead.
  float maximumDeltaTime = 1.0f / 3.0f;

 private:
  friend class Engine;
  double delta_ = 0, unscaledDelta_ = 0;
  double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
  double fixedAccumulator_ = 0;
  float timeScale_ = 1;
  float fixedDeltaTime_ = 0.02f;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
