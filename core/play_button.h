// PlayButton: the menu's Play control; pressing it starts the game scene.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/pressable.h"

namespace game {

class PlayButton : public engine::Behaviour, public engine::Pressable {
 public:
  bool IsInteractable() const override { return isActiveAndEnabled(); }
  void Press() override;
};

}  // namespace game
