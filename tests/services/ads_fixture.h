// AdsTest: an engine with the menu scene's ads object (consent, both networks, facade) and the
// analytics and attribution wrappers, all on scripted SDKs.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/sdk/mediation_sdk.h"
#include "engine/sdk/mobile_ads.h"
#include "engine/sdk/sdk_host.h"
#include "services/ad_mob_controller.h"
#include "services/ads_mediation_manager.h"
#include "core/game_controller.h"
#include "core/game_manager.h"
#include "services/firebase_manager.h"
#include "services/max_ads_manager.h"
#include "services/tenjin_manager.h"
#include "support/engine_test.h"

namespace testing_support {

// What a rewarded request ended with.
struct RewardAnswer {
  int successes = 0;
  int failures = 0;
  std::string message;
  game::AdsMediationManager::RewardedVieoResponse Success() {
    return [this](const std::string& m) { ++successes, message = m; };
  }
  game::AdsMediationManager::RewardedVieoResponse Failure() {
    return [this](const std::string& m) { ++failures, message = m; };
  }
  int calls() const { return successes + failures; }
};

class AdsTest : public EngineTest {
 protected:
  engine::sdk::SdkHost& Host() { return engine::sdk::SdkHost::Get(); }
  engine::sdk::MobileAdsScript& FirstScript() { return Host().mobileAds().script; }
  engine::sdk::MediationScript& SecondScript() { return Host().mediation().script; }
  size_t CallCount(const std::string& sdk, const std::string& op) { return Host().Calls(sdk, op).size(); }

  // Builds the ads object; the first network starts at once (consent allowing).
  void MakeAds(float interstitialAdDelay = 30);
  void MakeServices();
  // A game scene controller that exists without running its start-up; its countdown set to 50 s.
  game::GameController* MakeGameController();
  // Steps frames until `done` holds, at most `seconds` of game time; false on timeout.
  bool StepUntil(const std::function<bool()>& done, double seconds = 5);
  // The menu start-up's ads step: the second network serves from here on.
  void StartSecondNetwork();

  game::AdsMediationManager* facade = nullptr;
  game::AdsMediation::AdMobController* admob = nullptr;
  game::AdsMediation::MaxAdsManager* max = nullptr;
  game::FirebaseManager* firebase = nullptr;
  game::TenjinManager* tenjin = nullptr;
};

}  // namespace testing_support
