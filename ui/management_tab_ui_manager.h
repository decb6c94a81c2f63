// ManagementTabUIManager: the management panel's tab switcher: its tabs, their looks and set-up.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ui_label.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "ui/management_tab_ui.h"

namespace game {

// One management tab: its label, panel, button, panel component and looks (0 normal, 1 selected).
struct ManagementTabs {
  std::string tabName;
  UiPanel tabPanel;
  engine::Ref<engine::Image> tabBtn;
  engine::Ref<ManagementTabUI> tabUI;
  UiLabel tabNameText{true};
  std::vector<engine::Color> tabNameColors;
  std::vector<engine::Sprite> tabSprites;

  void ReadFields(engine::FieldReader& f);
  void ResetTab();
  void SelectTab();

 private:
  void SetLook(size_t index);
};

class ManagementTabUIManager : public engine::Behaviour {
 public:
  static ManagementTabUIManager* instance;

  std::vector<ManagementTabs> managementTabs;
  std::shared_ptr<engine::AudioClip> btnSound;
  int currentSelectedTab = -1;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;

  // Sets every tab up, three a frame.
  engine::Routine InitializeManagementTabs();
  void OnPressManagementTab(int _id);
  void SelectManagementTab(int _id);
  void OnLeveUpgrade();

 private:
  ManagementTabs* Tab(int id);
};

}  // namespace game
