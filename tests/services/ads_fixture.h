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
#include "services/core_hooks.h"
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
  AdsMediation::AdsMediationManager::RewardedVieoResponse Success() {
    return [this](const std::string& m) { ++successes, message = m; };
  }
  AdsMediation::AdsMediationManager::RewardedVieoResponse Failure() {
    return [this](const std::string& m) { ++failures, message = m; };
  }
  int calls() const { return successes + failures; }
};

class AdsTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::sdk::SdkHost& Host() { return engine::sdk::SdkHost::Get(); }
  engine::sdk::MobileAdsScript& FirstScript() { return Host().mobileAds().script; }
  engine::sdk::MediationScript& SecondScript() { return Host().mediation().script; }
  size_t CallCount(const std::string& sdk, const std::string& op) { return Host().Calls(sdk, op).size(); }

  // Builds the ads object; the first network starts at once (consent allowing).
  void MakeAds(float interstitialAdDelay = 30);
  void MakeServices();
  // Steps frames until `done` holds, at most `seconds` of game time; false on timeout.
  bool StepUntil(const std::function<bool()>& done, double seconds = 5);
  // The menu start-up's ads step: the second network serves from here on.
  void StartSecondNetwork();

  AdsMediation::AdsMediationManager* facade = nullptr;
  AdsMediation::AdMobController* admob = nullptr;
  AdsMediation::MaxAdsManager* max = nullptr;
  FirebaseManager* firebase = nullptr;
  TenjinManager* tenjin = nullptr;
  int adsTimerResets = 0;
  bool gameControllerExists = false;

 private:
  decltype(CoreHooks::resetAdsTimer) savedResetAdsTimer_;
  decltype(CoreHooks::enableLoadingScreen) savedEnableLoadingScreen_;
};

}  // namespace testing_support
