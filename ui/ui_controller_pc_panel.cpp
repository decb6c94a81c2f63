// The office computer panel: opening and closing it, its six tabs, the level-up refresh of the open
// tab, and the manager room computer's options and record paging.
#include "bank/bank_manager.h"
#include "bank/manager_room_manager.h"
#include "core/game_manager.h"
#include "services/ads_mediation_manager.h"
#include "services/iap_ui_manager.h"
#include "ui/game_tutorial_manager.h"
#include "ui/management_tab_ui_manager.h"
#include "ui/ui_controller.h"

namespace game {

namespace {
// Runs the office computer's tabs and the manager room computer's listings. Opening the office
// computer shows its panel and drops the banner ad, then goes through OnPcTabPressed, which resets
// every tab before showing the chosen one and starting what it needs. Closing saves the name and
// fee fields and brings the banner back. The tab values index pcTabs, so they must follow its
// order. The manager room side keeps the chosen option in _lastSelectedOption and reports steps to
// the tutorial.
enum Tab { kHomeTab = 0, kStoreTab = 1, kOffersTab = 2, kManagementTab = 3, kUpgradesTab = 4, kFeeTab = 5 };
constexpr int kOffersSubPanel = 2;
// These index managerpanels. Index 1 has no constant because option 1 shows a message instead of a
// listing.
constexpr int kAccountsListing = 0;
constexpr int kLoansListing = 2;
const std::string kManagerRoomTask = "MRoom_Unlock";
const std::string kManagerRoomArea = "Unlock_ManagerRoom";

void Event(const std::string& name) {
  if (GameManager::instance) GameManager::instance->CallFireBase(name);
}

void ManagerRoomStep(const std::string& subTask) {
  if (GameTutorialManager::instance)
    GameTutorialManager::instance->OnSubTaskComplete(kManagerRoomTask, subTask, &kManagerRoomArea);
}

bool OpenBankAreaDone() {
  // Also false when there is no tutorial manager, so callers then show their hint and leave the
  // computer closed.
  return GameTutorialManager::instance && GameTutorialManager::instance->IsAreaTutorialComplete("Open_Bank");
}

void RemoveBanner() {
  if (AdsMediationManager::instance) AdsMediationManager::instance->RemoveBannerAd();
}
}  // namespace

void UIController::OnPressPC() {
  if (!OpenBankAreaDone()) {
    DisplayInstructions("Follow Tutorial Instrucions!");
    return;
  }
  pcClickPanel.SetShown(true);
  RemoveBanner();
  // Near the bank the computer opens on the store's Products category; anywhere else, or without a
  // bank manager, it opens on the home tab.
  if (BankManager::instance && BankManager::instance->isAroundBank) {
    OnPcTabPressed(kStoreTab);
    StoreCategorySelected(CategoryName::Products);
  } else {
    OnPcTabPressed(kHomeTab);
  }
}

// The tutorial's own way in: it skips the Open_Bank check made by OnPressPC, reports PC_Press and
// starts on the home tab wherever the player is.
void UIController::OnPressPcTutorial() {
  pcClickPanel.SetShown(true);
  if (GameTutorialManager::instance) GameTutorialManager::instance->OnActionBtnPressed("PC_Press");
  RemoveBanner();
  OnPcTabPressed(kHomeTab);
}

void UIController::OnPressCashContainer() {
  if (!OpenBankAreaDone()) {
    DisplayInstructions("Follow Tutorial Instrucions!");
    return;
  }
  pcClickPanel.SetShown(true);
  RemoveBanner();
  OnPcTabPressed(kOffersTab);
  if (IAPUiManager::instance) IAPUiManager::instance->OnSubPanelBtnPressed(kOffersSubPanel);
}

void UIController::OnCloseNoCashPanel() {
  // Dismissing the message leads on to the offers tab. The message is hidden even if the computer
  // is still held back and this call only shows a hint.
  OnPressCashContainer();
  messages.notEnoughCashPanel.SetShown(false);
}

void UIController::OpenGameStorePanel(int _tabPressed, int _mainCat, int _subCatId) {
  OnPcTabPressed(_tabPressed);
  // A negative id leaves that level alone, so (1, -1, -1) only switches to the store tab. The main
  // category is selected before the sub-category. The computer panel itself isn't shown from here.
  if (_mainCat >= 0) StoreCategorySelected(static_cast<CategoryName>(_mainCat));
  if (_subCatId >= 0) StoreSubCategorySelected(_subCatId);
}

void UIController::OnClosePCPanel() {
  pcClickPanel.SetShown(false);
  // Closing commits whatever the two fields hold, even if the player never confirmed it. An empty
  // name goes back to the stored one, and an unreadable fee changes nothing.
  OnUpdateBankName();
  OnSaveAccountOpenFee();
  if (AdsMediationManager::instance) AdsMediationManager::instance->DisplayBanner();
}

void UIController::SetTabLook(PCTabObjects& tab, bool selected) {
  // Index 0 is the plain look and 1 the selected one in all three lists; a list too short for the
  // index leaves its part unchanged.
  const size_t look = selected ? 1 : 0;
  if (tab.tabBtn && look < tabBtnsSprites.size()) tab.tabBtn->sprite = tabBtnsSprites[look];
  if (tab.tabIconImage && look < tab.tabIcons.size()) tab.tabIconImage->sprite = tab.tabIcons[look];
  if (tab.tabNameText.label && look < tabTextColors.size()) tab.tabNameText.label->color = tabTextColors[look];
}

void UIController::OnPcTabPressed(int _tabId) {
  // Refused before anything is hidden, so a bad index leaves the open tab as it is.
  if (_tabId < 0 || _tabId >= static_cast<int>(pcTabs.size())) return;
  // The open tab isn't recorded in an index, so all tabs are hidden and reset. OnUpdateLevel later
  // finds the open one by its shown flag.
  for (PCTabObjects& tab : pcTabs) {
    tab.tabPanel.SetShown(false);
    SetTabLook(tab, false);
    tab.tabNameText.SetText(tab.tabName);
  }
  if (GameTutorialManager::instance)
    GameTutorialManager::instance->OnActionBtnPressed("Tab_Press_" + std::to_string(_tabId));
  PCTabObjects& chosen = pcTabs[static_cast<size_t>(_tabId)];
  chosen.tabPanel.SetShown(true);
  SetTabLook(chosen, true);
  switch (_tabId) {
    case kStoreTab:
      UpdateStoreCartPanelVisibility();
      // A level-up while another tab was open (or the panel closed on one) refreshed nothing here.
      RefreshShownStore();
      break;
    case kOffersTab:
      if (IAPUiManager::instance) IAPUiManager::instance->OnSubPanelBtnPressed(kOffersSubPanel);
      break;
    case kManagementTab:
      if (ManagementTabUIManager::instance) ManagementTabUIManager::instance->OnPressManagementTab(0);
      break;
    case kUpgradesTab:
      break;
    case kFeeTab:
      ShowAccountOpeningPanel();
      break;
    default:
      break;
  }
  Event("TabBtnPressed_" + std::to_string(_tabId));
}

void UIController::OnUpdateLevel() {
  // The store is the fallback when no tab is shown, so its rows are refreshed then too. The loop
  // runs from the last tab down and stops at the first one shown.
  int open = kStoreTab;
  for (int i = static_cast<int>(pcTabs.size()) - 1; i >= 0; --i)
    if (pcTabs[static_cast<size_t>(i)].tabPanel.shown) {
      open = i;
      break;
    }
  if (open == kManagementTab && ManagementTabUIManager::instance) ManagementTabUIManager::instance->OnLeveUpgrade();
  if (open == kStoreTab) RefreshShownStore();
}

void UIController::OnSelcetOptionFromManagerComputer(int _option) {
  // Choosing the current option again does nothing, not even a tutorial step.
  if (_option == _lastSelectedOption) return;
  ManagerRoomStep("Press_Screen_Account_button");
  for (UiPanel& listing : managerpanels) listing.SetShown(false);
  _lastSelectedOption = _option;
  ManagerRoomManager* room = ManagerRoomManager::Instance;
  auto showListing = [this](size_t index) {
    // The bounds check makes a panel list with fewer entries show nothing rather than be read past
    // its end.
    if (index < managerpanels.size()) managerpanels[index].SetShown(true);
  };
  if (_option == 0) {
    if (room) room->CreatingCustomersDataInAccounts();
    showListing(kAccountsListing);
  } else if (_option == 1) {
    // This option still hides the other listings and counts as selected, so pressing it twice in a
    // row shows the message once.
    DisplayInstructions("Comming Soon!");
  } else if (_option == 2) {
    showListing(kLoansListing);
    if (room) room->CreatingCustomersLoansDataInAccounts();
  }
}

void UIController::OnBackPressManagerRoomFeatures() {
  ManagerRoomStep("Press_Back_Button");
  for (UiPanel& listing : managerpanels) listing.SetShown(false);
  if (ManagerRoomManager::Instance) ManagerRoomManager::Instance->OnClosingAccountOption();
  // No option has this value, so the one just left can be opened again.
  _lastSelectedOption = -1;
}

void UIController::OnNextRecordAccounts() {
  // The account paging buttons report tutorial steps; the loan ones further down only turn the
  // page.
  ManagerRoomStep("Press_Next_Button");
  if (ManagerRoomManager::Instance) ManagerRoomManager::Instance->LoadNextData();
}

void UIController::OnPreviousRecordAccounts() {
  ManagerRoomStep("Press_Prev_Button");
  if (ManagerRoomManager::Instance) ManagerRoomManager::Instance->LoadPreviousData();
}

void UIController::OnNextRecordLoanAccounts() {
  if (ManagerRoomManager::Instance) ManagerRoomManager::Instance->LoadNextDataLoans();
}

void UIController::OnPreviousRecordLoanAccounts() {
  if (ManagerRoomManager::Instance) ManagerRoomManager::Instance->LoadPreviousDataLoans();
}

}  // namespace game
