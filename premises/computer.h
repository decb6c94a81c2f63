// Computer: the office computer the crosshair can act on; a tap opens the office computer panel.
#pragma once
#include "premises/outlined_interactable.h"

namespace game {

class Computer : public OutlinedInteractable {
 public:
  static constexpr const char* kHoverText = "Tap to Open Game Store!";

  void OnHoverItems() override;
  void OnInteract() override;
};

}  // namespace game
