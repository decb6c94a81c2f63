// Charactercontroller: the player's walking controller, with the speed setter the game's controls use.
#pragma once
#include "engine/character/character_move_controller.h"

namespace game {

class Charactercontroller : public engine::CharacterMoveController {
 public:
  void setMaxSpeed(float speed) { MaxStableMoveSpeed = speed; }
};

}  // namespace game
