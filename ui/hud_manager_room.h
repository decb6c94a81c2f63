// HudManagerRoom: the manager room computer's panel, its options and the paging of its account and
// loan records.
#pragma once
#include <vector>

#include "core/ui_label.h"
#include "ui/hud_part.h"

namespace game {

class HudManagerRoom : public HudPart<HudManagerRoom> {
 public:
  using HudPart::HudPart;

  // The manager room computer's panel and its listings.
  UiPanel MnagerComputerPanel;
  std::vector<UiPanel> managerpanels;
  int _lastSelectedOption = -1;

  void ReadFields(engine::FieldReader& f);
  // The manager room computer.
  void EnableManagerComuterPanel(bool state) { MnagerComputerPanel.SetShown(state); }
  void OnSelcetOptionFromManagerComputer(int _option);
  void OnBackPressManagerRoomFeatures();
  void OnNextRecordAccounts();
  void OnPreviousRecordAccounts();
  void OnNextRecordLoanAccounts();
  void OnPreviousRecordLoanAccounts();
};

}  // namespace game
