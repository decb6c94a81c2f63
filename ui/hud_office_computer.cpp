// The office computer panel: opening and closing it, its six tabs and the level-up refresh of the
// open tab.
#include "ui/hud_office_computer.h"

#include "bank/bank_manager.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "engine/core/fields.h"
#include "services/ads_mediation_manager.h"
#include "services/iap_ui_manager.h"
#include "ui/game_tutorial_manager.h"
#include "ui/management_tab_ui_manager.h"
#include "ui/ui_controller.h"
#include "ui/upgrades_ui_manager.h"

namespace game {

namespace {
// Opens the office computer from several entry points that all end in OnPcTabPressed, the one
// place that switches tabs. The entry points decide whether the tutorial allows opening, show the
// outer panel and remove the banner ad, which closing brings back. Each tab's own shown flag
// records which one is open, and the level-up refresh reads it to update just that tab. The enum
// values are indexes into the authored tab list, so both must keep the same order.
enum Tab { kHomeTab = 0, kStoreTab = 1, kOffersTab = 2, kManagementTab = 3, kUpgradesTab = 4, kFeeTab = 5 };
constexpr int kOffersSubPanel = 2;

// Without a tutorial manager this is false, so the gated entry points stay closed.
bool OpenBankAreaDone() {
  return GameTutorialManager::instance && GameTutorialManager::instance->IsAreaTutorialComplete("Open_Bank");
}

void RemoveBanner() {
  if (AdsMediationManager::instance) AdsMediationManager::instance->RemoveBannerAd();
}
}  // namespace

void HudOfficeComputer::ReadFields(engine::FieldReader& f) {
  f("pcClickPanel", pcClickPanel)("pcTabs", pcTabs)("tabBtnsSprites", tabBtnsSprites);
  f("tabTextColors", tabTextColors);
}

void HudOfficeComputer::OnPressPC() {
  if (!OpenBankAreaDone()) {
    hub.DisplayInstructions("Follow Tutorial Instrucions!");
    return;
  }
  pcClickPanel.SetShown(true);
  RemoveBanner();
  // Near the bank the computer opens straight on the store's products; elsewhere it opens on the
  // home tab.
  if (BankManager::instance && BankManager::instance->isAroundBank) {
    OnPcTabPressed(kStoreTab);
    hub.StoreCategorySelected(CategoryName::Products);
  } else {
    OnPcTabPressed(kHomeTab);
  }
}

// The tutorial's own way in: it skips the area check, which would refuse the press while that area
// is unfinished, and reports the press as a tutorial action.
void HudOfficeComputer::OnPressPcTutorial() {
  pcClickPanel.SetShown(true);
  if (GameTutorialManager::instance) GameTutorialManager::instance->OnActionBtnPressed("PC_Press");
  RemoveBanner();
  OnPcTabPressed(kHomeTab);
}

void HudOfficeComputer::OnPressCashContainer() {
  if (!OpenBankAreaDone()) {
    hub.DisplayInstructions("Follow Tutorial Instrucions!");
    return;
  }
  pcClickPanel.SetShown(true);
  RemoveBanner();
  OnPcTabPressed(kOffersTab);
  if (IAPUiManager::instance) IAPUiManager::instance->OnSubPanelBtnPressed(kOffersSubPanel);
}

void HudOfficeComputer::OnCloseNoCashPanel() {
  // The cash panel is hidden even when the tutorial check inside this call refuses to open the
  // computer.
  OnPressCashContainer();
  hub.messages.notEnoughCashPanel.SetShown(false);
}

void HudOfficeComputer::OpenGameStorePanel(int _tabPressed, int _mainCat, int _subCatId) {
  OnPcTabPressed(_tabPressed);
  // The category goes first because HudShop ends a category change by opening sub-category 0,
  // which would override a sub-category chosen earlier. A negative id skips its step.
  if (_mainCat >= 0) hub.StoreCategorySelected(static_cast<CategoryName>(_mainCat));
  if (_subCatId >= 0) hub.StoreSubCategorySelected(_subCatId);
}

void HudOfficeComputer::OnClosePCPanel() {
  // Only the outer panel is hidden. The chosen tab keeps its shown flag, so OnUpdateLevel still
  // finds it while the computer is closed.
  pcClickPanel.SetShown(false);
  hub.OnUpdateBankName();
  hub.OnSaveAccountOpenFee();
  if (AdsMediationManager::instance) AdsMediationManager::instance->DisplayBanner();
}

void HudOfficeComputer::SetTabLook(PCTabObjects& tab, bool selected) {
  // Each look list holds the unselected entry at 0 and the selected one at 1. A list too short for
  // the wanted entry leaves that part of the tab unchanged.
  const size_t look = selected ? 1 : 0;
  if (tab.tabBtn && look < tabBtnsSprites.size()) tab.tabBtn->sprite = tabBtnsSprites[look];
  if (tab.tabIconImage && look < tab.tabIcons.size()) tab.tabIconImage->sprite = tab.tabIcons[look];
  if (tab.tabNameText.label && look < tabTextColors.size()) tab.tabNameText.label->color = tabTextColors[look];
}

void HudOfficeComputer::OnPcTabPressed(int _tabId) {
  if (_tabId < 0 || _tabId >= static_cast<int>(pcTabs.size())) return;
  // Resetting every tab first means the code needs no record of the previous one, and pressing the
  // open tab again simply rebuilds its look.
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
  // Tabs whose content can go stale are brought up to date as they open; the home tab needs no
  // such step and falls to the default.
  switch (_tabId) {
    case kStoreTab:
      hub.UpdateStoreCartPanelVisibility();
      // A level-up while another tab was open (or the panel closed on one) refreshed nothing here.
      hub.shop.RefreshShownStore();
      break;
    case kOffersTab:
      if (IAPUiManager::instance) IAPUiManager::instance->OnSubPanelBtnPressed(kOffersSubPanel);
      break;
    case kManagementTab:
      if (ManagementTabUIManager::instance) ManagementTabUIManager::instance->OnPressManagementTab(0);
      break;
    case kUpgradesTab:
      if (UpgradesUIManager::instance) UpgradesUIManager::instance->OnUpgradeCatBtnPressed(0);
      break;
    case kFeeTab:
      hub.ShowAccountOpeningPanel();
      break;
    default:
      break;
  }
  LogEvent("TabBtnPressed_" + std::to_string(_tabId));
}

void HudOfficeComputer::OnUpdateLevel() {
  // The store is the fallback when no tab is shown. The scan runs from the last tab down, so if
  // several were shown the highest index would win; with the home tab open, none of the refreshes
  // below applies.
  int open = kStoreTab;
  for (int i = static_cast<int>(pcTabs.size()) - 1; i >= 0; --i)
    if (pcTabs[static_cast<size_t>(i)].tabPanel.shown) {
      open = i;
      break;
    }
  if (open == kManagementTab && ManagementTabUIManager::instance) ManagementTabUIManager::instance->OnLeveUpgrade();
  if (open == kStoreTab) hub.shop.RefreshShownStore();
  if (open == kUpgradesTab && UpgradesUIManager::instance) UpgradesUIManager::instance->UpdateLockStatus();
}
}  // namespace game
