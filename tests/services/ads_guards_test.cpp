// Ads behaviours that are easy to lose in a change: SDK threads, reward flags, banners, the
// retry bound of the remote configuration, countdowns and reloads after a failed show.
#include <gtest/gtest.h>

#include "engine/sdk/analytics_client.h"
#include "engine/sdk/remote_config_client.h"
#include "services/ads_fixture.h"
#include "services/remoteconfig.h"

using engine::sdk::AdError;
using engine::sdk::FetchOutcome;
using engine::sdk::ShowOutcome;
using testing_support::AdsTest;
using testing_support::RewardAnswer;
using namespace game;

namespace {

// Checks rules that span the adapters, the facade and the remote configuration by forcing the
// state in which each would break: a stale reward flag, a failed show, a replaced banner or a
// fetch that keeps failing. Outcomes are scripted first, then the adapters are driven directly or
// through the facade, and the recorded calls are counted. Counts are often compared with one taken
// just before the step, so loads made during start-up do not blur the result.
ShowOutcome FailsToShow() {
  ShowOutcome show;
  show.failToShow = AdError{-24, "not ready"};
  return show;
}

ShowOutcome Unrewarded() {
  ShowOutcome show;
  show.reward = false;
  return show;
}

// The stand-ins report start-up from a worker thread, as the real SDKs do: whatever the game does in
// answer must reach the SDKs from the main thread.
TEST_F(AdsTest, EverythingTheServicesAskOfTheSdksComesFromTheMainThread) {
  // Services, ads and remote configuration all run here, so the calls checked below include those
  // each makes when another's start-up finishes.
  MakeServices();
  firebase->InitializeFirebase();
  MakeAds();
  auto* config = engine().CreateObject("Remote")->AddComponent<Remoteconfig>();
  config->InitializeRemoteConfig();
  ASSERT_TRUE(StepUntil([&] { return admob->CanShowRewaredVideo() && max->CanShowRewardedVideo(); }));
  // These two checks keep the loop below from passing on a list that lacks the loads made in
  // answer to either network's start.
  ASSERT_GT(CallCount("mobile_ads", "LoadRewarded"), 0u) << "the first network loaded once started";
  ASSERT_GT(CallCount("mediation", "LoadRewardedAd"), 0u) << "the fetched choice started the second";
  for (const auto& call : Host().calls()) EXPECT_TRUE(call.onMainThread) << call.sdk << "." << call.op;
}

TEST_F(AdsTest, EachNetworkStartsEveryVideoUnrewarded) {
  // A reward flag left over from an earlier video must not pay an unwatched one.
  FirstScript().rewardedShows.push_back(Unrewarded());
  SecondScript().rewardedShows.push_back(Unrewarded());
  MakeAds();
  ASSERT_TRUE(StepUntil([&] { return admob->CanShowRewaredVideo(); }));
  RewardAnswer first;
  // Set by hand as an earlier video would leave it. The show must clear it first, or the decision
  // would read true and pay for a video that was not watched.
  admob->rvRewardReceived = true;
  admob->ShowRewardedAd(first.Success(), first.Failure());
  StepSeconds(1.5);
  EXPECT_EQ(first.failures, 1);
  EXPECT_EQ(first.message, "Reward Failed!");

  StartSecondNetwork();
  RewardAnswer second;
  max->rvRewardReceived = true;
  max->ShowRewardedAd(second.Success(), second.Failure());
  StepSeconds(1.5);
  EXPECT_EQ(second.failures, 1);
  EXPECT_EQ(second.message, "Reward Failed!");
}

TEST_F(AdsTest, AFailedShowLoadsTheNextAdAtOnceOnBothNetworks) {
  struct Case {
    const char* what;
    const char* sdk;
    const char* load;
    std::function<void()> show;
  };
  FirstScript().rewardedShows.push_back(FailsToShow());
  FirstScript().interstitialShows.push_back(FailsToShow());
  SecondScript().rewardedShows.push_back(FailsToShow());
  SecondScript().interstitialShows.push_back(FailsToShow());
  // The adapters are called directly below, so the facade's delay gate plays no part.
  MakeAds(0);
  StartSecondNetwork();
  // All four ads must be loaded first; a show with nothing loaded would end before it reached the
  // scripted display failure.
  ASSERT_TRUE(StepUntil([&] { return admob->CanShowRewaredVideo() && admob->IsInterstitialLoaded(); }));
  RewardAnswer answer;
  const Case cases[] = {
      {"first, rewarded", "mobile_ads", "LoadRewarded", [&] { admob->ShowRewardedAd(answer.Success(), answer.Failure()); }},
      {"first, interstitial", "mobile_ads", "LoadInterstitial", [&] { admob->ShowInterstitialAd(); }},
      {"second, rewarded", "mediation", "LoadRewardedAd", [&] { max->ShowRewardedAd(answer.Success(), answer.Failure()); }},
      {"second, interstitial", "mediation", "LoadInterstitial", [&] { max->ShowInterstitial(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken for each case, because start-up and earlier cases have already added loads.
    const size_t before = CallCount(c.sdk, c.load);
    c.show();
    // 0.3 s is shorter than the first 2 s retry delay, so a load seen here came straight from the
    // failed show.
    StepSeconds(0.3);
    EXPECT_EQ(CallCount(c.sdk, c.load), before + 1);
  }
  // One answer is shared by the two rewarded cases; the interstitials have no callbacks.
  EXPECT_EQ(answer.failures, 2) << "each failed video ends its request";
}

TEST_F(AdsTest, SecondNetworksPaidVideoRestartsTheGameCountdown) {
  game::GameController* controller = MakeGameController();
  MakeAds();
  StartSecondNetwork();
  RewardAnswer answer;
  facade->ShowRewardedVideo(answer.Success(), answer.Failure());
  StepSeconds(1.5);
  ASSERT_EQ(answer.successes, 1);
  // MakeGameController set 50, so 0 can only come from the paid video.
  EXPECT_EQ(controller->adsTimer, 0);

  controller->adsTimer = 50;
  // Queued after the first video has been shown, so it applies to the second.
  SecondScript().rewardedShows.push_back(Unrewarded());
  ASSERT_TRUE(StepUntil([&] { return max->CanShowRewardedVideo(); }));
  facade->ShowRewardedVideo(answer.Success(), answer.Failure());
  StepSeconds(1.5);
  EXPECT_EQ(controller->adsTimer, 50) << "an unpaid video leaves it alone";
}

TEST_F(AdsTest, BannersFollowShowAndHideAndAReplacedBannerIsDestroyed) {
  MakeAds();
  ASSERT_TRUE(StepUntil([&] { return admob->isInitialized; }));
  ASSERT_NE(admob->bannerView, nullptr);
  // Kept in a local so that the old banner can still be asked whether it was destroyed once
  // bannerView has moved on.
  const auto old = admob->bannerView;
  admob->RequestBannerAd();  // a new request replaces the banner
  EXPECT_TRUE(old->destroyed()) << "the old banner is destroyed, not left on screen";
  EXPECT_NE(admob->bannerView, old);
  const auto current = admob->bannerView;
  facade->HideBannerAdd();
  EXPECT_TRUE(current->destroyed());
  EXPECT_EQ(admob->bannerView, nullptr);
  facade->displayAdmobBanner = true;
  facade->DisplayBanner();
  ASSERT_NE(admob->bannerView, nullptr);
  EXPECT_FALSE(admob->bannerView->destroyed());

  // The second network's banner toggles between shown and hidden, and hiding leaves the flag.
  max->BannerAdUnitId = "max-banner";
  max->InitializeBannerAds();
  // InitializeBannerAds shows the banner at once, so the next DisplayBanner hides it.
  EXPECT_EQ(CallCount("mediation", "ShowBanner"), 1u);
  EXPECT_TRUE(max->isBannerShowing);
  max->DisplayBanner();
  EXPECT_EQ(CallCount("mediation", "HideBanner"), 1u);
  EXPECT_FALSE(max->isBannerShowing);
  max->HideBanner();
  EXPECT_EQ(CallCount("mediation", "HideBanner"), 1u) << "already hidden";
  // Hidden again by now, so this shows the banner a second time and HideBanner has something to
  // hide, which brings both counts to two.
  max->DisplayBanner();
  max->HideBanner();
  EXPECT_EQ(CallCount("mediation", "ShowBanner"), 2u);
  EXPECT_EQ(CallCount("mediation", "HideBanner"), 2u);
}

TEST_F(AdsTest, RemoteConfigurationRetriesOnceThenFallsBack) {
  MakeAds();
  // Neither 0 nor 1, the two selections in use, so the 0 expected at the end must have been
  // written by the fallback.
  facade->mediationToUse = 7;
  auto* config = engine().CreateObject("Remote")->AddComponent<Remoteconfig>();
  const FetchOutcome failed{FetchOutcome::Kind::Failure, {}, 0};
  // More failures than the two fetches expected, so a third fetch would also fail and be counted
  // instead of ending in a success.
  Host().remoteConfig().script = {failed, failed, failed, failed};
  config->InitializeRemoteConfig();
  StepSeconds(3);
  EXPECT_EQ(CallCount("remote_config", "FetchAsync"), 2u) << "one retry, never more";
  EXPECT_EQ(facade->mediationToUse, 0);
}

}  // namespace
