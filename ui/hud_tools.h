// HudTools: the HUD's interact button's action, the placement buttons of a held item, the tool panel
// and its tool buttons, and the paint counter.
#pragma once
#include <string>

#include "core/ui_label.h"
#include "ui/hud_part.h"

namespace game {

class HudTools : public HudPart<HudTools> {
 public:
  using HudPart::HudPart;

  // The tool panel, the placement buttons and the paint counter (its count text as the label).
  UiPanel toolOpenPanel;
  UiPanel dynamicPlaceBtnsContainer;
  UiLabel paintCountContainer;
  void ReadFields(engine::FieldReader& f);

  // Interact, placement and tool buttons.
  void OnInteractBtnPressed();
  void EnableDynamicPlacingBtns(bool _enable) { dynamicPlaceBtnsContainer.SetShown(_enable); }
  void RotatePlacingItem(float _val);
  void PlaceDynamicItem();
  void OnPressToolButton();
  void OnPressToolButtonTutorial();
  void OnDisableToolPanel();
  void OnClickToolsButton(const std::string& toolName);
  void OnPressDeactivateAllToolsButton();
  void SetPaintCountContainer(int _countOfPaint);
  void OnPressResetPaint();
};

}  // namespace game
