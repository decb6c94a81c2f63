// The menu scene's service objects built from scene data, as the menu scene file places them.
#include <gtest/gtest.h>

#include "engine/core/scene_loader.h"
#include "services/ads_fixture.h"
#include "services/remoteconfig.h"

using testing_support::AdsTest;
using namespace game;

namespace {

constexpr const char* kServices = R"({ "objects": [
  { "name": "AdsMediation", "components": [
      { "type": "ConsentController" },
      { "type": "AdMobController", "androidBannerId": "b", "androidInterstitialId": "i", "androidRewardedVideoId": "r",
        "iosBannerId": "", "iosInterstitialId": "", "iosRewardedVideoId": "" },
      { "type": "MaxAdsManager", "androidInterstitialAdUnitId": "mi", "androidRewardedAdUnitId": "mr",
        "androidRewardedInterstitialAdUnitId": "", "androidBannerAdUnitId": "", "androidMRecAdUnitId": "" },
      { "type": "AdsMediationManager", "displayAdmobBanner": true, "interstitialAdDelay": 45 } ] },
  { "name": "FirebaseManager", "components": [ { "type": "FirebaseManager" } ] },
  { "name": "Remoteconfig", "components": [ { "type": "Remoteconfig" } ] },
  { "name": "TenjinManager", "components": [
      { "type": "TenjinManager", "tenjinAndroidKey": "k", "tenjinIosKey": "" } ] } ] })";

TEST_F(AdsTest, MenuSceneDataPlacesEveryServiceWithItsFields) {
  std::string error;
  ASSERT_TRUE(engine::BuildSceneFromJson(engine(), "services", kServices, error)) << error;
  ASSERT_NE(AdsMediationManager::instance, nullptr);
  EXPECT_FLOAT_EQ(AdsMediationManager::instance->interAdDelayTimer, 45);
  EXPECT_TRUE(AdsMediationManager::instance->displayAdmobBanner);
  EXPECT_EQ(AdsMediationManager::instance->mediationToUse, 1);
  ASSERT_TRUE(AdsMediationManager::instance->maxAds);
  EXPECT_EQ(AdsMediationManager::instance->maxAds->RewardedAdUnitId, "mr");
  EXPECT_NE(FirebaseManager::instance, nullptr);
  EXPECT_NE(Remoteconfig::instance, nullptr);
  ASSERT_NE(TenjinManager::instance, nullptr);
  EXPECT_EQ(TenjinManager::instance->tenjinKey, "k");
  Step(2);
  EXPECT_EQ(CallCount("mobile_ads", "Initialize"), 1u);
}

}  // namespace
