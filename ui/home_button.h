// HomeButton: the HUD's Home control; pressing it saves and returns to the menu.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/pressable.h"

namespace game {

class HomeButton : public engine::Behaviour, public engine::Pressable {
 public:
  bool IsInteractable() const override { return isActiveAndEnabled(); }
  void Press() override;
};

}  // namespace game
