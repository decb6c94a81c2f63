// The kept game manager: creation rule, menu start-up, loading panel and analytics gateway.
#include "core/game_manager.h"

#include "core/main_menu.h"
#include "core/player_data_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "services/ads_mediation_manager.h"
#include "services/firebase_manager.h"

namespace game {

GameManager* GameManager::instance = nullptr;
REGISTER_COMPONENT(GameManager);

void GameManager::ReadFields(engine::FieldReader& f) {
  f("selectedDeliveryMode", selectedDeliveryMode);
  f("inGameAdsTimer", inGameAdsTimer);
  f("minimumTheftAmount", minimumTheftAmount);
  f("theftPercent", theftPercent);
}

void GameManager::Awake() {
  if (instance && instance != this) {
    // Every return to the menu brings a copy: it asks for an interstitial, the facade's delay decides.
    if (AdsMediationManager::instance) AdsMediationManager::instance->ShowInterstitial();
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  loadingPanelActive = false;
}

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

engine::Routine GameManager::InitializeGameData() {
  EnableLoadingScreen(true, "");
  co_await engine::Wait{0.1f};
  if (!isDataLoaded) {
    EnableLoadingScreen(true, "Loading Files");
    if (PlayerDataManager::instance) PlayerDataManager::instance->LoadPlayerData();
    isDataLoaded = true;
    co_await engine::NextFrame{};
  }
  AdsMediationManager* ads = AdsMediationManager::instance;
  if (ads && !ads->IsAdsInitialized()) {
    EnableLoadingScreen(true, "Loading Game Ads..");
    ads->InitializeMediationAds(0);
    co_await engine::Wait{0.5f};
  }
  FirebaseManager* analytics = FirebaseManager::instance;
  if (analytics && !analytics->isInitialized) {
    EnableLoadingScreen(true, "Connecting With Remote..");
    analytics->InitializeFirebase();
    co_await engine::Wait{0.1f};
  }
  if (MainMenu::instance) MainMenu::instance->InitializeMenu();
}

void GameManager::EnableLoadingScreen(bool _enable, const std::string& _msg) {
  loadingText = _msg;
  loadingPanelActive = _enable;
}

void GameManager::CallFireBase(const std::string& eventName, const std::string&, int) {
  engine::log::Info("Analytics event {}", eventName);
  sentEvents.push_back(eventName);
  if (FirebaseManager::instance) FirebaseManager::instance->CallFirebasEvent(eventName);
}

}  // namespace game
