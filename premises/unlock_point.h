// UnlockPoint: base of the tappable barriers where something is bought or opened; the crosshair's
// hover shows their line and the interact button, and they have no outline to turn off.
#pragma once
#include <string>

#include "core/hover_instruction_type.h"
#include "engine/core/behaviour.h"
#include "premises/interactable_objects.h"

namespace game {

class UnlockPoint : public engine::Behaviour, public InteractableObjects {
 public:
  void TurnOffOutline() override {}

 protected:
  // The hover line with its icon (Unknown: none), and the interact button when `interact`.
  static void ShowHover(const std::string& text, HoverInstructionType icon, bool interact);
  static int PlayerLevel();
};

}  // namespace game
