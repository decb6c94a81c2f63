// The HUD hub's creation, its start-of-scene state, its set-up routine and the Home operation.
#include "ui/ui_controller.h"

#include "bank/bank_manager.h"
#include "core/game_controller.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/singleton.h"
#include "premises/box_manager.h"
#include "ui/hud_button_sound.h"
#include "ui/management_tab_ui_manager.h"
#include "ui/upgrades_ui_manager.h"

namespace game {

// Ties the HUD's parts to one scene object and drives their shared life. Awake claims the parts
// once this hub is accepted as the instance, and Start puts panels and labels into their opening
// state. InitializeUIController is a separate routine that fills the shop, the tabs and the values
// that come from game data. Pressing Home saves, waits for the save to end and loads the menu
// scene.
UIController* UIController::instance = nullptr;
REGISTER_COMPONENT(UIController);

namespace {
constexpr int kMenuScene = 0;
}

void UIController::ReadFields(engine::FieldReader& f) {
  // Each part reads its own fields from the reader passed in here, so the parts' authored values
  // belong to this one component and not to objects of their own.
  atmRefill.ReadFields(f);
  till.ReadFields(f);
  motel.ReadFields(f);
  managerRoom.ReadFields(f);
  officeComputer.ReadFields(f);
  shop.ReadFields(f);
  tools.ReadFields(f);
  vehicles.ReadFields(f);
  messages.ReadFields(f);
  counters.ReadFields(f);
  f("homeButton", homeButton);
  f("pausePanel", pausePanel);
  f("bankToggleImage", bankToggleImage)("toggleSprite", toggleSprite);
  f("bankNameField", bankNameField)("initialBankRenameField", initialBankRenameField);
  f("accountOpening", accountOpening)("openingFeeBankPanel", openingFeeBankPanel);
  f("existingUserUpdateRewardPanel", existingUserUpdateRewardPanel)("existinUserUpdateRewardText", existinUserUpdateRewardText);
  f("questInstructionCntnr", questInstructionCntnr)("questAnimator", questAnimator);
  f("questHeadingTxt", questHeadingTxt)("questInstructionTxt", questInstructionTxt);
  f("turnInternetOnPanel", turnInternetOnPanel);
  engine::AudioClip::Read(f, "uiButtonSound", uiButtonSound);
}

void UIController::Awake() {
  // A hub that is not kept leaves here, before it claims the parts' instances or subscribes to a
  // button.
  if (!engine::KeepFirstInstance(instance, this)) return;
  messages.Claim();
  counters.Claim();
  vehicles.Claim();
  tools.Claim();
  shop.Claim();
  officeComputer.Claim();
  managerRoom.Claim();
  motel.Claim();
  till.Claim();
  atmRefill.Claim();
  // The authored elements start as the HUD's state says.
  for (UiLabel* hidden : {&counters.gameProgressContainer, &counters.bankCustomerWaitingText, &counters.tutorialPanelText,
                          static_cast<UiLabel*>(&counters.CashTextAnimation), static_cast<UiLabel*>(&counters.BlitzTextAnimation),
                          static_cast<UiLabel*>(&counters.XPTextAnimation)})
    hidden->Hide();
  for (UiPanel* hidden : {&counters.savingNotification, &counters.counterModePanel, &questInstructionCntnr, &turnInternetOnPanel,
                          &managerRoom.MnagerComputerPanel, &openingFeeBankPanel})
    hidden->SetShown(false);
  for (UiPanel& listing : managerRoom.managerpanels) listing.SetShown(false);
  // The handler looks up nothing in advance: saving and the routine start inside OnPressHome, and
  // the click sound follows in the same press.
  if (homeButton) homeButton->onClick.Subscribe(this, [this] {
    OnPressHome();
    PlayHudButtonSound();
  });
  if (accountOpening.field) accountOpening.field->onValueChanged.Subscribe(this, [this](std::string v) { OnInputChanged(v); });
}

void UIController::Start() {
  // A duplicate can still reach Start, and must not reset the HUD through its own parts.
  if (instance != this) return;
  SetHudElementsAtStart();
}

void UIController::SetHudElementsAtStart() {
  messages.instructionsText.Hide();
  messages.hoverItemNameText.Set(false, "");
  messages.hoverIcon.SetShown(false);
  messages.hoverIconName.clear();
  // The casts give the braced list a single element type. Without them the list would mix UiPanel
  // pointers with pointers to a derived type, and the loop would not compile.
  for (UiPanel* hidden : {&pausePanel, &tools.toolOpenPanel, &tools.dynamicPlaceBtnsContainer, &officeComputer.pcClickPanel,
                          static_cast<UiPanel*>(&tools.paintCountContainer), &till.counterCheckOutContainer, &motel.customerRequestPanel,
                          &messages.pickButton})
    hidden->SetShown(false);
  counters.adsTimerDisplay.Hide();
  // Switches off each direct child of the tool parent, so the scene starts with no tool showing
  // whatever state it was authored in.
  if (GameController* game = GameController::instance; game && game->toolParent)
    for (engine::Transform* tool : game->toolParent->transform().children()) tool->gameObject()->SetActive(false);
  counters.gameProgressContainer.Hide();
  // Written as text only; the cart's running total is kept elsewhere and is not touched here.
  shop.totalBillPriceText.SetText("$ 0");
  counters.fpsModePanel.SetShown(true);
  for (UiPanel* hidden : {&counters.counterModePanel, &messages.notEnoughCashPanel, &existingUserUpdateRewardPanel,
                          static_cast<UiPanel*>(&messages.notificationPopupPanel), &vehicles.HoverBoardRVPanel, &atmRefill.AtmBtn, &atmRefill.AtmPanel,
                          &vehicles.vehicleControllerPanel})
    hidden->SetShown(false);
}
void UIController::OnDestroy() {
  messages.Release();
  counters.Release();
  vehicles.Release();
  tools.Release();
  shop.Release();
  officeComputer.Release();
  managerRoom.Release();
  motel.Release();
  till.Release();
  atmRefill.Release();
  engine::ReleaseInstance(instance, this);
}

// The awaited steps run one after another: the store panel is finished before the management tabs
// begin, and those before the upgrade panels. A tab manager that is absent is skipped. The bank,
// counter and mode lines at the end run only once all of these are done.
engine::Routine UIController::InitializeUIController() {
  UpdateStoreCartPanelVisibility();
  co_await SetGameStorePanel();
  if (ManagementTabUIManager::instance) co_await ManagementTabUIManager::instance->InitializeManagementTabs();
  if (UpgradesUIManager::instance) co_await UpgradesUIManager::instance->InitializeUpgradePanels();
  const GameController* game = GameController::instance;
  const bool open = game && game->gameData && game->gameData->bankOpenStatus;
  // The size has to exceed the index used: an open bank needs two sprites, a closed one needs one.
  // With a single sprite and an open bank the image keeps what it had. Missing game data counts as
  // closed.
  if (bankToggleImage && toggleSprite.size() > (open ? 1u : 0u)) bankToggleImage->sprite = toggleSprite[open ? 1 : 0];
  if (BankManager::instance && BankManager::instance->bankSaveableData)
    accountOpening.SetText(std::to_string(BankManager::instance->bankSaveableData->accountOpenFee));
  counters.ShowCounterValue(HudCounters::Counter::Blitz);
  UpdateMotelLevelAndXPBar();
  if (GameManager::instance)
    GameManager::instance->CallFireBase(GameManager::instance->selectedDeliveryMode != 0 ? "InHandMode" : "DeliveryMode");
}

// Puts the time scale back to 1 before the waiting and the scene change begin, then raises the
// loading screen ahead of the save. The save may still be running when SaveData returns, so the
// scene change is left to the routine.
void UIController::OnPressHome() {
  engine::GameTime().SetTimeScale(1);
  if (GameManager::instance) GameManager::instance->EnableLoadingScreen(true, "Saving Progress...");
  if (GameController::instance) GameController::instance->SaveData(false);
  LogEvent("OnHomePrs");
  StartRoutine(ReturnHomeAfterSaving());
}

engine::Routine UIController::ReturnHomeAfterSaving() {
  // At least one frame passes before the saving flag is first read. After that the flag is checked
  // about every 0.1 seconds, and the wait also ends if the game controller goes away.
  co_await engine::NextFrame{};
  while (GameController::instance && GameController::instance->isSavingData) co_await engine::Wait{0.1f};
  // Reached only when no save is in progress, since loading the menu replaces the scene being
  // saved.
  engine::Engine::Get().LoadScene(kMenuScene);
}

}  // namespace game
