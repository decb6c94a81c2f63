// The HUD hub's creation, set-up, refund panel and the Home operation.
#include "ui/ui_controller.h"

#include "core/game_controller.h"
#include "core/game_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/singleton.h"

namespace game {

UIController* UIController::instance = nullptr;
REGISTER_COMPONENT(UIController);

namespace {
constexpr int kMenuScene = 0;
}

void UIController::ReadFields(engine::FieldReader& f) {
  f("instructionsText", instructionsText)("hoverItemNameText", hoverItemNameText)("hoverIcon", hoverIcon);
  f("pickButtonIconImage", pickButtonIconImage);
  f("pickButton", pickButton)("notificationPopupPanel", notificationPopupPanel)("notEnoughCashPanel", notEnoughCashPanel);
  f("CashText", CashText)("BlitzText", BlitzText)("cashContainer", cashContainer)("blitzContainer", blitzContainer);
  f("CashTextAnimation", CashTextAnimation)("BlitzTextAnimation", BlitzTextAnimation)("XPTextAnimation", XPTextAnimation);
  f("xpBar", xpBarImage)("motelLevelText", motelLevelText)("XPText", XPText);
  f("timeDisplay", timeDisplay)("dayDisplay", dayDisplay);
  f("adsTimerDisplay", adsTimerDisplay)("savingNotification", savingNotification);
  f("savingNotificationText", savingNotificationText)("savingSpinner", savingSpinner);
  f("gameProgressContainer", gameProgressContainer)("bankCustomerWaitingText", bankCustomerWaitingText);
  f("tutorialPanelText", tutorialPanelText)("fpsModePanel", fpsModePanel)("counterModePanel", counterModePanel);
  f("homeButton", homeButton);
}

void UIController::Awake() {
  if (!engine::KeepFirstInstance(instance, this)) return;
  // The authored elements start as the HUD's state says.
  for (UiLabel* hidden : {&instructionsText, &hoverItemNameText, &notificationPopupPanel, &adsTimerDisplay,
                          &gameProgressContainer, &bankCustomerWaitingText, &tutorialPanelText,
                          static_cast<UiLabel*>(&CashTextAnimation), static_cast<UiLabel*>(&BlitzTextAnimation),
                          static_cast<UiLabel*>(&XPTextAnimation)})
    hidden->Hide();
  for (UiPanel* hidden : {&hoverIcon, &pickButton, &notEnoughCashPanel, &savingNotification, &counterModePanel})
    hidden->SetShown(false);
  if (homeButton) homeButton->onClick.Subscribe(this, [this] { OnPressHome(); });
}
void UIController::OnDestroy() { engine::ReleaseInstance(instance, this); }

engine::Routine UIController::InitializeUIController() {
  UpdateMotelLevelAndXPBar();
  ShowCounterValue(Counter::Blitz);
  co_return;
}

void UIController::EnableExistingUserUpdatePanel(int _reward) {
  updatePrice = _reward;
  existinUserUpdateRewardText = "$" + std::to_string(_reward) + " REFUNDED";
  existingUserUpdateRewardPanel = true;
  if (GameManager::instance) GameManager::instance->CallFireBase("ExsRwdPnlDsply");
}

void UIController::OnPressHome() {
  engine::GameTime().SetTimeScale(1);
  if (GameManager::instance) GameManager::instance->EnableLoadingScreen(true, "Saving Progress...");
  if (GameController::instance) GameController::instance->SaveData(false);
  if (GameManager::instance) GameManager::instance->CallFireBase("OnHomePrs");
  StartRoutine(ReturnHomeAfterSaving());
}

engine::Routine UIController::ReturnHomeAfterSaving() {
  co_await engine::NextFrame{};
  while (GameController::instance && GameController::instance->isSavingData) co_await engine::Wait{0.1f};
  engine::Engine::Get().LoadScene(kMenuScene);
}

}  // namespace game
