// The menu screen's start-up and its Play operation.
#include "core/main_menu.h"

#include "core/game_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/singleton.h"
#include "services/ads_mediation_manager.h"

namespace game {

MainMenu* MainMenu::instance = nullptr;
REGISTER_COMPONENT(MainMenu);

namespace {
constexpr int kGameScene = 1;
}

void MainMenu::Awake() { engine::TakeNewestInstance(instance, this); }
void MainMenu::OnDestroy() { engine::ReleaseInstance(instance, this); }

void MainMenu::Start() {
  if (GameManager::instance) StartRoutine(GameManager::instance->InitializeGameData());
}

void MainMenu::InitializeMenu() {
  if (GameManager::instance) GameManager::instance->EnableLoadingScreen(false, "");
}

void MainMenu::OnPressPlay() {
  if (GameManager::instance) GameManager::instance->EnableLoadingScreen(true, "Please Wait...");
  engine::Engine::Get().LoadScene(kGameScene);
  if (GameManager::instance) GameManager::instance->CallFireBase("OnPlay");
  if (AdsMediationManager::instance) AdsMediationManager::instance->ShowInterstitial();
}

}  // namespace game
