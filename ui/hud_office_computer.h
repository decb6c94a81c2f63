// HudOfficeComputer: the office computer panel: opening and closing it, its six tabs, and the
// level-up refresh of the open tab.
#pragma once
#include <vector>

#include "core/ui_label.h"
#include "engine/core/math.h"
#include "engine/ui/sprite.h"
#include "ui/hud_part.h"
#include "ui/pc_tab_objects.h"

namespace game {

class HudOfficeComputer : public HudPart<HudOfficeComputer> {
 public:
  using HudPart::HudPart;

  // The office computer panel and its tabs.
  UiPanel pcClickPanel;
  std::vector<PCTabObjects> pcTabs;
  std::vector<engine::Sprite> tabBtnsSprites;
  std::vector<engine::Color> tabTextColors;

  void ReadFields(engine::FieldReader& f);
  // The open office computer tab refreshes for the new level.
  void OnUpdateLevel();
  // The office computer panel.
  void OnPressPC();
  void OnPressPcTutorial();
  void OnPressCashContainer();
  void OnCloseNoCashPanel();
  void OpenGameStorePanel(int _tabPressed, int _mainCat, int _subCatId);
  void OnClosePCPanel();
  void OnPcTabPressed(int _tabId);

 private:
  void SetTabLook(PCTabObjects& tab, bool selected);
};

}  // namespace game
