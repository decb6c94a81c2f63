// The manager room computer: its options and the paging of its account and loan records.
#include "ui/hud_manager_room.h"

#include "bank/manager_room_manager.h"
#include "engine/core/fields.h"
#include "ui/game_tutorial_manager.h"
#include "ui/ui_controller.h"

namespace game {

namespace {
// Drives the manager room computer, whose panels and data belong to different owners: this part
// shows and hides the listings, while ManagerRoomManager fills, pages and closes the records. An
// option press hides the old listing before it shows the new one, and the last option is
// remembered until Back clears it. Several presses also report a tutorial step.
constexpr int kAccountsListing = 0;
constexpr int kLoansListing = 2;
const std::string kManagerRoomTask = "MRoom_Unlock";
const std::string kManagerRoomArea = "Unlock_ManagerRoom";

// Does nothing without a tutorial manager, so the computer also works in a scene that has none.
void ManagerRoomStep(const std::string& subTask) {
  if (GameTutorialManager::instance)
    GameTutorialManager::instance->OnSubTaskComplete(kManagerRoomTask, subTask, &kManagerRoomArea);
}
}  // namespace

void HudManagerRoom::ReadFields(engine::FieldReader& f) {
  f("MnagerComputerPanel", MnagerComputerPanel)("managerpanels", managerpanels);
}

void HudManagerRoom::OnSelcetOptionFromManagerComputer(int _option) {
  // A repeated press neither rebuilds the records nor reports the step again.
  if (_option == _lastSelectedOption) return;
  ManagerRoomStep("Press_Screen_Account_button");
  for (UiPanel& listing : managerpanels) listing.SetShown(false);
  _lastSelectedOption = _option;
  ManagerRoomManager* room = ManagerRoomManager::Instance;
  // The bounds check lets the authored panel list be shorter than the listing numbers used here.
  auto showListing = [this](size_t index) {
    if (index < managerpanels.size()) managerpanels[index].SetShown(true);
  };
  if (_option == 0) {
    if (room) room->CreatingCustomersDataInAccounts();
    showListing(kAccountsListing);
  } else if (_option == 1) {
    hub.DisplayInstructions("Comming Soon!");
  } else if (_option == 2) {
    showListing(kLoansListing);
    if (room) room->CreatingCustomersLoansDataInAccounts();
  }
}

void HudManagerRoom::OnBackPressManagerRoomFeatures() {
  ManagerRoomStep("Press_Back_Button");
  for (UiPanel& listing : managerpanels) listing.SetShown(false);
  if (ManagerRoomManager::Instance) ManagerRoomManager::Instance->OnClosingAccountOption();
  // No option is numbered -1, so after Back even the option used last opens again.
  _lastSelectedOption = -1;
}

void HudManagerRoom::OnNextRecordAccounts() {
  ManagerRoomStep("Press_Next_Button");
  if (ManagerRoomManager::Instance) ManagerRoomManager::Instance->LoadNextData();
}

void HudManagerRoom::OnPreviousRecordAccounts() {
  ManagerRoomStep("Press_Prev_Button");
  if (ManagerRoomManager::Instance) ManagerRoomManager::Instance->LoadPreviousData();
}

void HudManagerRoom::OnNextRecordLoanAccounts() {
  if (ManagerRoomManager::Instance) ManagerRoomManager::Instance->LoadNextDataLoans();
}

void HudManagerRoom::OnPreviousRecordLoanAccounts() {
  if (ManagerRoomManager::Instance) ManagerRoomManager::Instance->LoadPreviousDataLoans();
}
}  // namespace game
