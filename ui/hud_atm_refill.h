// HudAtmRefill: the HUD's ATM refill button and panel: the amount the player loads into the ATM under
// the crosshair, in steps, and paying for what it took.
#pragma once

#include "core/ui_label.h"
#include "ui/hud_part.h"

namespace game {

class HudAtmRefill : public HudPart<HudAtmRefill> {
 public:
  using HudPart::HudPart;

  // The ATM refill button, panel and amount.
  UiPanel AtmBtn;
  UiPanel AtmPanel;
  UiLabel RefillText;
  int AtmAmountRefill = 0;

  void ReadFields(engine::FieldReader& f);

  void OnHoverAtmBtn() { AtmBtn.SetShown(true); }
  void OffAtmBtn();
  void OnInteractAtmBtnPressed();
  void OnPlusAtm();
  void OnMinusAtm();
  void OnPressAtmOk();
};

}  // namespace game
