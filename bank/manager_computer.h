// ManagerComputer: the computer in the manager room; a tap opens the manager computer panel.
#pragma once
#include "premises/outlined_interactable.h"

namespace game {

class ManagerComputer : public OutlinedInteractable {
 public:
  static ManagerComputer* instance;

  void Awake() override;
  void OnDestroy() override;
  void OnHoverItems() override;
  void OnInteract() override;
};

}  // namespace game
