// ManagementTabUI: base of the panels shown inside a tab of the office computer's management panel.
#pragma once
#include "engine/core/behaviour.h"

namespace game {

class ManagementTabUI : public engine::Behaviour {
 public:
  virtual void InitializeTab() {}
  virtual void SetMangementTabBtns() {}
  virtual void OnSelectBtn(int /*_index*/) {}
  virtual void OnSetPanelBtns() {}
  virtual void ResetPopUpPanels() {}
};

}  // namespace game
