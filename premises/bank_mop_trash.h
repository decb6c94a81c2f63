// BankMopTrash: a dust stain on the bank's floor that the player clears with the mop.
#pragma once
#include "engine/core/behaviour.h"
#include "premises/interactable_objects.h"

namespace game {

class BankMopTrash : public engine::Behaviour, public InteractableObjects {
 public:
  // Outlined only while the crosshair is on it.
  void Start() override;
  int mopTrashId = 0;  // names its tutorial step

  void ReadFields(engine::FieldReader& f) override;
  void OnHoverItems() override;
  void OnInteract() override;
  void TurnOffOutline() override;
};

}  // namespace game
