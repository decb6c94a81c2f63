// PlayerPoseLog: at debug level (LARKFIELD_LOG=debug), ten times a second of real time, one log line
// with where the player stands and looks, what is aimed at and held, and the tutorial's current
// step with its target and the way there. Tools that drive a real window with synthetic input
// read it as their eyes; it changes nothing in the game.
#pragma once
#include <string>

#include "engine/core/behaviour.h"

namespace game {

class PlayerPoseLog : public engine::Behaviour {
 public:
  static constexpr double kPeriod = 0.1;  // seconds of real time between lines: a walk moves half a metre

  void Update() override;
  // The line as logged (empty when the scene has no player rig).
  static std::string Line();

 private:
  double next_ = 0;
};

}  // namespace game
