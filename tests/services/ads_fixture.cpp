// The ads test fixture.
#include "services/ads_fixture.h"

#include "engine/sdk/consent_controller.h"

namespace testing_support {

// Builds the objects the ads tests run on and steps the engine until the networks are ready.
// MakeServices and MakeAds are separate so that a test can choose which exists first, or leave the
// services out. MakeAds starts the first network, and StartSecondNetwork must come after it
// because it goes through the facade.
void AdsTest::MakeServices() {
  firebase = engine().CreateObject("Firebase")->AddComponent<game::FirebaseManager>();
  auto* tenjinObject = engine().CreateObject("Tenjin");
  engine().BeginConstruction();
  tenjin = tenjinObject->AddComponent<game::TenjinManager>();
  tenjin->tenjinAndroidKey = "attribution-key";
  engine().EndConstruction({tenjinObject});
}

game::GameController* AdsTest::MakeGameController() {
  engine::GameObject* object = engine().CreateObject("GameController");
  engine().BeginConstruction();
  auto* controller = object->AddComponent<game::GameController>();
  controller->SetEnabled(false);  // exists, but its start-up never runs
  engine().EndConstruction({object});
  controller->adsTimer = 50;
  return controller;
}

void AdsTest::MakeAds(float interstitialAdDelay) {
  engine::GameObject* object = engine().CreateObject("Ads");
  engine().BeginConstruction();
  object->AddComponent<engine::sdk::ConsentController>();
  // A second MakeAds points these members at the new objects, so a test that needs the earlier
  // ones must keep its own copies.
  admob = object->AddComponent<game::AdsMediation::AdMobController>();
  admob->androidBannerId = "banner-1";
  admob->androidInterstitialId = "inter-1";
  admob->androidRewardedVideoId = "rewarded-1";
  max = object->AddComponent<game::AdsMediation::MaxAdsManager>();
  max->androidInterstitialAdUnitId = "max-inter";
  max->androidRewardedAdUnitId = "max-rewarded";
  facade = object->AddComponent<game::AdsMediationManager>();
  facade->interstitialAdDelay = interstitialAdDelay;
  engine().EndConstruction({object});
}

bool AdsTest::StepUntil(const std::function<bool()>& done, double seconds) {
  // The limit runs on unscaled time, so it still expires while the time scale is 0. A condition
  // that already holds returns without stepping a frame.
  const double until = engine().time().unscaledTime() + seconds;
  while (!done()) {
    if (engine().time().unscaledTime() > until) return false;
    Step();
  }
  return true;
}

void AdsTest::StartSecondNetwork() {
  facade->InitializeMediationAds(0);
  ASSERT_TRUE(StepUntil([&] { return max->CanShowRewardedVideo() && max->IsInterstitialLoaded(); }));
}

}  // namespace testing_support
