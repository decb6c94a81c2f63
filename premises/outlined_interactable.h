// OutlinedInteractable: base of the interactables whose own outline lights while hovered.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/graphics/outline.h"
#include "premises/interactable_objects.h"

namespace game {

class OutlinedInteractable : public engine::Behaviour, public InteractableObjects {
 public:
  void Start() override { SetOutline(false); }
  void TurnOffOutline() override { SetOutline(false); }

 protected:
  void SetOutline(bool on) {
    if (auto* outline = gameObject()->GetComponent<engine::Outline>()) outline->SetEnabled(on);
  }
};

}  // namespace game
