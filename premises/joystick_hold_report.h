// JoystickHoldReport: the movement joystick's tutorial rule — held past its dead zone for 2 s, it
// reports the tutorial's move step once and lets go as if the finger had lifted.
#pragma once
#include "engine/core/behaviour.h"

namespace game {

class JoystickHoldReport : public engine::Behaviour {
 public:
  static constexpr float kHoldTime = 2;

  bool reported = false;
  float holdTimer = 0;

  // After the joystick's own update (it sits after the joystick on the same object).
  void LateUpdate() override;
};

}  // namespace game
