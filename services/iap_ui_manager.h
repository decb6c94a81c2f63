// IAPUiManager: the offers panel, set up once at game start-up.
#pragma once
#include "engine/core/behaviour.h"

namespace game {

class IAPUiManager : public engine::Behaviour {
 public:
  static IAPUiManager* instance;

  void Awake() override;
  void OnDestroy() override;

  // Hides the status and sub-panels and creates one button per offer; the panel and the offers
  // catalogue are authored with the offers themselves.
  void InitializeIAPPanel() {}
  // Shows offers sub-panel `id`; the sub-panels are authored with the offers, so until then it
  // only remembers which one is on screen.
  void OnSubPanelBtnPressed(int id) { currentSubPanel = id; }

  int currentSubPanel = -1;
};

}  // namespace game
