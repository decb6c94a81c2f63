// The HUD hub's start-up, clock, countdown, saving badge, counters and the Home operation.
#include "ui/ui_controller.h"

#include "core/game_controller.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/singleton.h"

namespace game {

UIController* UIController::instance = nullptr;
REGISTER_COMPONENT(UIController);

namespace {
constexpr int kMenuScene = 0;
}

void UIController::Awake() { engine::KeepFirstInstance(instance, this); }
void UIController::OnDestroy() { engine::ReleaseInstance(instance, this); }

engine::Routine UIController::InitializeUIController() { co_return; }

void UIController::UpdateGameTime(float _time, int _day) {
  displayedTime = _time;
  displayedDay = _day;
}

void UIController::UpdateAdsTimer(int _time) {
  adsTimerShown = _time > 0;
  adsTimerText = "Displaying Ad In: " + std::to_string(_time) + " Seconds";
}

void UIController::EnableSavingProgressNotification(bool _enable) { savingNotificationDisplayed = _enable; }

void UIController::UpdateSavingProgressText(const std::string& _msg, int _typeIndex) {
  savingNotificationText = _msg;
  savingNotificationType = _typeIndex;
}

void UIController::SetPlayerCurrency() {
  auto* manager = PlayerDataManager::instance;
  if (manager && manager->playerData) cashText = "$" + std::to_string(manager->playerData->playerCash);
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
