// Both ad network adapters: load retries, the reward decision, a double start, revenue reports.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/sdk/analytics_client.h"
#include "services/ads_fixture.h"

using engine::sdk::AdError;
using engine::sdk::LoadOutcome;
using testing_support::AdsTest;
using namespace game;
using testing_support::RewardAnswer;

namespace {

// Each test queues outcomes in the scripted SDKs, builds the ads object, steps game time, and then
// reads the host's recorded calls, the adapters' fields and the answers given to callers. Queued
// loads and shows are used up in order; with nothing queued a load fills and a video pays its
// reward. Most scripts are therefore filled before MakeAds, which starts the first network. The
// second network stays idle until InitializeMediationAds(0) selects it. Timing checks compare the
// recorded times of load requests, or step to either side of the 0.1 s in which an adapter decides
// the reward.
LoadOutcome Fails() { return LoadOutcome{true, AdError{3, "no fill"}, 0}; }

// Seconds between consecutive load requests of one kind.
std::vector<double> Gaps(const std::vector<engine::sdk::SdkCall>& loads) {
  // N loads give N - 1 gaps, and none or one gives an empty list. Loads at 0, 2 and 6 s give 2 and
  // 4.
  std::vector<double> gaps;
  for (size_t i = 1; i < loads.size(); ++i) gaps.push_back(loads[i].time - loads[i - 1].time);
  return gaps;
}

void ExpectGaps(const std::vector<double>& actual, const std::vector<double>& expected) {
  // The size check comes first because the loop indexes both lists. A failed ASSERT leaves only
  // this helper, so the calling test carries on.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 0.1) << "gap " << i;
}

TEST_F(AdsTest, FirstNetworkRetriesDoubleUpTo128sAndNeverForgetFailures) {
  // Eight failures make the delays double from 2 s to 128 s and then repeat the 128 s cap once;
  // the ninth load fills.
  FirstScript().interstitialLoads.assign(8, Fails());
  FirstScript().interstitialLoads.push_back({});  // a success, then one more failure
  FirstScript().interstitialLoads.push_back(Fails());
  MakeAds();
  // The eight delays add up to 382 s, and one more second lets the ninth load arrive.
  StepSeconds(2 + 4 + 8 + 16 + 32 + 64 + 128 + 128 + 1);
  ASSERT_TRUE(admob->IsInterstitialLoaded());
  admob->ShowInterstitialAd();  // closing it loads the next, which fails
  // 20 s is well past a first retry of 2 s but far short of 128 s. Exactly ten loads here means
  // that the success did not reset the attempt count.
  StepSeconds(20);
  auto loads = Host().Calls("mobile_ads", "LoadInterstitial");
  ASSERT_EQ(loads.size(), 10u);
  // Its distance from the load before depends on when the ad was shown and closed, not on a retry
  // delay.
  loads.pop_back();  // the load after the close
  ExpectGaps(Gaps(loads), {2, 4, 8, 16, 32, 64, 128, 128});
  // Eight failures before the success and one after it make nine.
  EXPECT_EQ(admob->interRetryAttempt, 9);
  StepSeconds(128);
  EXPECT_EQ(CallCount("mobile_ads", "LoadInterstitial"), 11u) << "the ninth failure still waits 128 s";
}

TEST_F(AdsTest, SecondNetworkRetriesDoubleAndStartOverAfterASuccess) {
  // Loads 0 to 2 fail, load 3 fills after 2 + 4 + 8 = 14 s, load 4 fails after the video, and load
  // 5 is its retry, which finds the script used up.
  SecondScript().rewardedLoads = {Fails(), Fails(), Fails(), {}, Fails()};
  MakeAds();
  facade->InitializeMediationAds(0);
  StepSeconds(2 + 4 + 8 + 1);
  ASSERT_TRUE(max->CanShowRewardedVideo());
  EXPECT_EQ(max->rewardedRetryAttempt, 0);
  RewardAnswer answer;
  max->ShowRewardedAd(answer.Success(), answer.Failure());  // its dismissal loads the next, which fails
  // Long enough for the video, the load at its dismissal and a 2 s retry. Had the count gone on
  // from three failures, the next delay would be 16 s and the sixth load would be missing.
  StepSeconds(4);
  auto loads = Host().Calls("mediation", "LoadRewardedAd");
  ASSERT_EQ(loads.size(), 6u);
  // The gap from load 3 to load 4 is left out because it measures how long the ad stood ready and
  // played. The last gap is back at 2 s, where the doubling began.
  ExpectGaps({loads[1].time - loads[0].time, loads[2].time - loads[1].time, loads[3].time - loads[2].time,
              loads[5].time - loads[4].time},
             {2, 4, 8, 2});
}

TEST_F(AdsTest, FirstNetworkDecidesTheReward100msAfterTheCloseAndLoadsTheNext) {
  engine::sdk::ShowOutcome early;
  early.reward = false;
  early.watchSeconds = 1;
  FirstScript().rewardedShows.push_back(early);
  MakeAds();
  ASSERT_TRUE(StepUntil([&] { return admob->CanShowRewaredVideo(); }));
  engine::LogCapture log;
  RewardAnswer answer;
  facade->ShowRewardedVideo(answer.Success(), answer.Failure());
  // Counted after the show has begun but before the close, so the one extra load expected below is
  // the reload that follows the close.
  const size_t loadsBefore = CallCount("mobile_ads", "LoadRewarded");
  ASSERT_TRUE(StepUntil([&] { return log.Contains("Rewarded ad closed."); }));
  StepSeconds(0.05);
  EXPECT_EQ(answer.calls(), 0) << "the decision waits 0.1 s after the close";
  // Together with the 0.05 s above this makes 0.15 s since the close, just past the decision.
  StepSeconds(0.1);
  EXPECT_EQ(answer.calls(), 1);
  EXPECT_EQ(answer.message, "Reward Failed!");
  EXPECT_EQ(CallCount("mobile_ads", "LoadRewarded"), loadsBefore + 1);
  // Both callbacks must be dropped once one has run, or a later event could answer the same
  // request again.
  EXPECT_EQ(admob->rvSuccessEvent, nullptr);
  EXPECT_EQ(admob->rvFailEvent, nullptr);
}

TEST_F(AdsTest, SecondNetworkStartedTwiceSetsUpOnceAndPaysOnce) {
  // The slow start keeps the SDK still initializing while the repeated requests arrive, so a guard
  // that only looks for a finished start would not be enough.
  SecondScript().initializeDelay = 0.5f;
  MakeAds();
  facade->InitializeMediationAds(0);
  facade->InitializeMediationAds(0);  // e.g. the ads step and the remote configuration both asking
  max->InitializeAds(true);
  ASSERT_TRUE(StepUntil([&] { return max->CanShowRewardedVideo(); }));
  max->InitializeAds(true);  // after the start: nothing happens
  EXPECT_EQ(CallCount("mediation", "LoadRewardedAd"), 1u);
  EXPECT_EQ(CallCount("mediation", "LoadInterstitial"), 1u);

  RewardAnswer answer;
  facade->ShowRewardedVideo(answer.Success(), answer.Failure());
  StepSeconds(2);
  // Handlers subscribed twice could show up here as a second success, or below as a second reload.
  EXPECT_EQ(answer.successes, 1);
  EXPECT_EQ(answer.failures, 0);
  EXPECT_EQ(CallCount("mediation", "LoadRewardedAd"), 2u) << "one reload after the dismissal";
}

TEST_F(AdsTest, PaidImpressionReportsRevenueInParameterOrderAndTheImpressionAsJson) {
  // Analytics is made and started before the ads, so it is ready when the video reports its
  // revenue. The next test covers the opposite case.
  MakeServices();
  firebase->InitializeFirebase();
  Step(2);
  ASSERT_TRUE(firebase->isInitialized);
  engine::sdk::ShowOutcome show;
  show.revenue = 0.0125;
  show.networkName = "Larkspur Ads";
  SecondScript().rewardedShows.push_back(show);
  SecondScript().countryCode = "DE";
  MakeAds();
  StartSecondNetwork();
  facade->ShowRewardedVideo(nullptr, nullptr);
  StepSeconds(1);

  const auto& events = Host().analytics().events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "ad_impression");
  std::vector<std::string> names;
  for (const auto& p : events[0].parameters) names.push_back(p.name);
  // Comparing whole vectors checks the order as well as the names. The indexes used below rely on
  // that order.
  EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
  EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "AppLovin");
  EXPECT_EQ(std::get<std::string>(events[0].parameters[1].value), "Larkspur Ads");
  EXPECT_EQ(std::get<std::string>(events[0].parameters[2].value), "max-rewarded");
  EXPECT_DOUBLE_EQ(std::get<double>(events[0].parameters[4].value), 0.0125);
  EXPECT_EQ(std::get<std::string>(events[0].parameters[5].value), "USD");

  auto impressions = Host().Calls("attribution", "AppLovinImpressionFromJson");
  ASSERT_EQ(impressions.size(), 1u);
  // ordered_json keeps the keys as they stand in the text; plain nlohmann::json would sort them
  // and hide a changed order.
  const auto json = nlohmann::ordered_json::parse(impressions[0].args[0]);
  std::vector<std::string> keys;
  for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"creative_id", "placement", "format", "country", "ad_revenue_currency",
                                            "network_placement", "publisher_revenue_decimal", "revenue_precision",
                                            "ad_unit_id", "publisher_revenue_micro", "revenue", "network_name"}));
  EXPECT_EQ(json["country"], "DE");
  EXPECT_EQ(json["ad_revenue_currency"], "USD");
  EXPECT_EQ(json["ad_unit_id"], "max-rewarded");
  // Micros are millionths: 0.0125 * 1,000,000 = 12500.
  EXPECT_DOUBLE_EQ(json["publisher_revenue_micro"].get<double>(), 12500);
  EXPECT_DOUBLE_EQ(json["revenue"].get<double>(), 0.0125);
  EXPECT_EQ(json["network_name"], "Larkspur Ads");
}

TEST_F(AdsTest, RevenueBeforeTheAnalyticsClientIsReadyStillReachesAttribution) {
  // The analytics wrapper exists but InitializeFirebase is not called, so no event can be logged.
  // The attribution report must not depend on it.
  MakeServices();
  MakeAds();
  StartSecondNetwork();
  facade->ShowRewardedVideo(nullptr, nullptr);
  StepSeconds(1);
  EXPECT_TRUE(Host().analytics().events().empty());
  EXPECT_EQ(CallCount("attribution", "AppLovinImpressionFromJson"), 1u);
  EXPECT_EQ(CallCount("attribution", "SubscribeAppLovinImpressions"), 1u);
}

TEST_F(AdsTest, FirstNetworkSubscribesItsBannerOnceTheAttributionWrapperExists) {
  MakeAds();
  Step(3);
  EXPECT_EQ(CallCount("attribution", "SubscribeAdMobBannerImpressions"), 0u);
  // The wrapper appears after the ads object has already run for three frames. Nothing here calls
  // the adapter again, so it has to notice the wrapper in a later frame.
  MakeServices();
  Step(2);
  EXPECT_GT(CallCount("attribution", "SubscribeAdMobBannerImpressions"), 0u);
}

engine::sdk::ShowOutcome Unrewarded(float watchSeconds = 0.5f) {
  engine::sdk::ShowOutcome show;
  show.reward = false;
  show.watchSeconds = watchSeconds;
  return show;
}

TEST_F(AdsTest, SecondNetworkRequestDuringTheDecisionGetsOnlyItsOwnAnswer) {
  // The first video pays and the second does not, so a reward credited to the wrong caller changes
  // both answers.
  SecondScript().rewardedShows = {engine::sdk::ShowOutcome{}, Unrewarded(1)};
  MakeAds();
  StartSecondNetwork();
  engine::LogCapture log;
  RewardAnswer first, second;
  facade->ShowRewardedVideo(first.Success(), first.Failure());
  ASSERT_TRUE(StepUntil([&] { return log.Contains("Rewarded ad dismissed"); }));
  // The replacement must be loaded within 0.05 s, or the second request would fall after the 0.1 s
  // decision and the overlap would not be tested.
  ASSERT_TRUE(StepUntil([&] { return max->CanShowRewardedVideo(); }, 0.05));
  facade->ShowRewardedVideo(second.Success(), second.Failure());  // inside the 0.1 s decision
  // Past the first decision, while the second video, watched for 1 s, is still playing.
  StepSeconds(0.2);
  EXPECT_EQ(first.successes, 1);
  EXPECT_EQ(first.message, "Reward Received!");
  EXPECT_EQ(second.calls(), 0) << "the watched video's reward is not the new caller's";
  StepSeconds(2);
  EXPECT_EQ(first.calls(), 1);
  EXPECT_EQ(second.failures, 1) << "the second video was not watched to its reward";
  EXPECT_EQ(second.message, "Reward Failed!");
}

// Two unrewarded videos in a row, with a reward event raised `after` seconds past the first's close.
class LateRewardTest : public AdsTest {
 protected:
  // An ASSERT that fails in here ends only Run; the calling test still goes on to its own checks.
  void Run(double after) {
    SecondScript().rewardedShows = {Unrewarded(), Unrewarded()};
    MakeAds();
    StartSecondNetwork();
    engine::LogCapture log;
    facade->ShowRewardedVideo(first.Success(), first.Failure());
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Rewarded ad dismissed"); }));
    StepSeconds(after);
    // Raised by hand, because the scripted show is unrewarded and sends no reward of its own.
    Host().mediation().Rewarded.OnAdReceivedRewardEvent.Invoke(max->RewardedAdUnitId, {}, {});
    // Even with `after` at 0.03 s this reaches 0.23 s past the close, so the first request has
    // been decided.
    StepSeconds(0.2);
    ASSERT_EQ(first.calls(), 1);
    ASSERT_TRUE(StepUntil([&] { return max->CanShowRewardedVideo(); }));
    facade->ShowRewardedVideo(second.Success(), second.Failure());
    StepSeconds(2);
  }
  // Members rather than locals of Run: the callbacks capture the answer's address, and the tests
  // read both answers after Run has returned.
  RewardAnswer first, second;
};

// 0.03 s lies inside the 0.1 s wait, which exists so that a reward arriving just after the close
// still counts.
TEST_F(LateRewardTest, WithinTheDecisionItPaysTheVideoJustClosed) {
  Run(0.03);
  EXPECT_EQ(first.successes, 1);
  EXPECT_EQ(second.failures, 1);
  EXPECT_EQ(first.calls() + second.calls(), 2) << "each caller answered once";
}

// At 0.5 s the first request has already failed. The late event may leave a reward flag set, and
// the next show has to clear it before its own decision.
TEST_F(LateRewardTest, AfterTheDecisionItPaysNobodyAndNotTheNextUnwatchedVideo) {
  Run(0.5);
  EXPECT_EQ(first.failures, 1);
  EXPECT_EQ(second.failures, 1);
  EXPECT_EQ(second.message, "Reward Failed!");
  EXPECT_EQ(first.calls() + second.calls(), 2);
}

}  // namespace
