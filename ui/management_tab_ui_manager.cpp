// The management tab switcher: set-up three tabs a frame, selection and the level-up refresh.
#include "ui/management_tab_ui_manager.h"

#include "core/sound_controller.h"
#include "engine/core/component_registry.h"
#include "engine/core/singleton.h"
#include "engine/ui/text.h"

namespace game {

ManagementTabUIManager* ManagementTabUIManager::instance = nullptr;
REGISTER_COMPONENT(ManagementTabUIManager);
REGISTER_COMPONENT(ManagementTabUI);

namespace {
constexpr int kTabsPerFrame = 3;
}

void ManagementTabs::ReadFields(engine::FieldReader& f) {
  f("tabName", tabName)("tabPanel", tabPanel)("tabBtn", tabBtn)("tabUI", tabUI)("tabNameText", tabNameText);
  f("tabNameColors", tabNameColors)("tabSprites", tabSprites);
}

// Sprites and colors are checked separately, so a list too short for the index leaves that part of
// the look as it was. A tab with a single sprite keeps it when selected, while its label can still
// change color.
void ManagementTabs::SetLook(size_t index) {
  if (tabBtn && index < tabSprites.size()) tabBtn->sprite = tabSprites[index];
  if (tabNameText.label && index < tabNameColors.size()) tabNameText.label->color = tabNameColors[index];
}

void ManagementTabs::ResetTab() {
  tabNameText.SetText(tabName);
  SetLook(0);
  tabPanel.SetShown(false);
}

void ManagementTabs::SelectTab() {
  SetLook(1);
  tabPanel.SetShown(true);
}

void ManagementTabUIManager::ReadFields(engine::FieldReader& f) {
  f("managementTabs", managementTabs);
  engine::AudioClip::Read(f, "btnSound", btnSound);
}

void ManagementTabUIManager::Awake() { engine::TakeNewestInstance(instance, this); }
void ManagementTabUIManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

// Ids are positions in managementTabs. An id outside the list, such as the -1 held before the
// first selection, gives nullptr, so callers must test the result.
ManagementTabs* ManagementTabUIManager::Tab(int id) {
  return id >= 0 && id < static_cast<int>(managementTabs.size()) ? &managementTabs[static_cast<size_t>(id)] : nullptr;
}

engine::Routine ManagementTabUIManager::InitializeManagementTabs() {
  for (size_t i = 0; i < managementTabs.size(); ++i) {
    if (managementTabs[i].tabUI) managementTabs[i].tabUI->InitializeTab();
    managementTabs[i].ResetTab();
    // Spreads the set-up cost over frames: with seven tabs the routine pauses after the third and
    // the sixth, and the seventh is set up when it resumes.
    if ((i + 1) % kTabsPerFrame == 0) co_await engine::NextFrame{};
  }
}

void ManagementTabUIManager::OnPressManagementTab(int _id) {
  SoundController::Play(btnSound);
  SelectManagementTab(_id);
}

void ManagementTabUIManager::SelectManagementTab(int _id) {
  // Choosing the open tab again only refreshes its buttons; ResetPopUpPanels and OnSelectBtn are
  // not called, so the panel isn't sent back to its first button.
  if (_id == currentSelectedTab) {
    OnLeveUpgrade();
    return;
  }
  ManagementTabs* next = Tab(_id);
  // Leaves before any tab is reset, so an unknown id keeps the present tab open and selected.
  if (!next) return;
  // Every other tab, not only the last chosen one: a tab chosen before the set-up routine reached
  // the others would otherwise open under a panel still shown from the template.
  for (size_t i = 0; i < managementTabs.size(); ++i)
    if (static_cast<int>(i) != _id) managementTabs[i].ResetTab();
  currentSelectedTab = _id;
  // The panel is shown before its component is called, and button 0 is selected last, after the
  // pop-ups and tab buttons have been reset.
  next->SelectTab();
  if (ManagementTabUI* ui = next->tabUI.get()) {
    ui->ResetPopUpPanels();
    ui->SetMangementTabBtns();
    ui->OnSelectBtn(0);
  }
}

// Refreshes the selected tab in place. Before the first selection, or for a tab without a
// component, it does nothing.
void ManagementTabUIManager::OnLeveUpgrade() {
  ManagementTabs* tab = Tab(currentSelectedTab);
  if (!tab || !tab->tabUI) return;
  tab->tabUI->SetMangementTabBtns();
  tab->tabUI->OnSetPanelBtns();
}

}  // namespace game
