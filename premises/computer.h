// Computer: the office computer the crosshair can act on; a tap opens the office computer panel.
#pragma once
#include "engine/core/behaviour.h"
#include "premises/interactable_objects.h"

namespace game {

class Computer : public engine::Behaviour, public InteractableObjects {
 public:
  static constexpr const char* kHoverText = "Tap to Open Game Store!";

  void Start() override { SetOutline(false); }
  void OnHoverItems() override;
  void OnInteract() override;
  void TurnOffOutline() override { SetOutline(false); }

 private:
  void SetOutline(bool on);
};

}  // namespace game
