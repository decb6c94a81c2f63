// The ads facade: routing to the selected network, the rewarded message table, the delay gate, consent.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "services/ads_fixture.h"

using engine::sdk::AdError;
using engine::sdk::ConsentStatus;
using engine::sdk::ShowOutcome;
using testing_support::AdsTest;
using testing_support::RewardAnswer;

namespace {

// Drives the facade as game code does, with a network selected, a video or interstitial requested
// and time stepped, and checks which network served, which callback ran and what became of the
// timers. The reward cases run one scripted ending per network through the same test, since the
// networks word their messages differently. Several later tests write interAdDelayTimer or
// adsTimer by hand just before a step, so that a change seen afterwards can only come from the
// event under test. A GameController exists only where a test makes one; without it the facade
// behaves as in the menu.
struct RewardCase {
  const char* name;
  int network;  // the facade's mediationToUse
  ShowOutcome show;
  bool succeeds;
  const char* message;
};

ShowOutcome Closed(bool reward) {
  ShowOutcome o;
  o.reward = reward;
  return o;
}

ShowOutcome FailsToShow() {
  ShowOutcome o;
  o.failToShow = AdError{-24, "not ready"};
  return o;
}

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter without a second testing::Test base, which AdsTest already
// brings.
class RewardMessages : public AdsTest, public testing::WithParamInterface<RewardCase> {};

TEST_P(RewardMessages, EndsWithExactlyOneCallbackAndItsMessage) {
  const RewardCase& c = GetParam();
  // Both networks get the same ending, so the message alone tells which of them served.
  FirstScript().rewardedShows.push_back(c.show);
  SecondScript().rewardedShows.push_back(c.show);
  MakeAds();
  // Network 1 needs no call: the facade's initial selection already goes to the first network,
  // which MakeAds starts.
  if (c.network == 0) StartSecondNetwork();
  ASSERT_TRUE(StepUntil([&] { return c.network == 0 || admob->CanShowRewaredVideo(); }));

  RewardAnswer answer;
  facade->ShowRewardedVideo(answer.Success(), answer.Failure());
  // Long enough for a second, late callback to arrive and be counted.
  StepSeconds(3);
  EXPECT_EQ(answer.calls(), 1);
  EXPECT_EQ(answer.successes, c.succeeds ? 1 : 0);
  EXPECT_EQ(answer.message, c.message);
}

// The name generator's results become part of the test names, so they must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Networks, RewardMessages,
    testing::Values(RewardCase{"FirstPaid", 1, Closed(true), true, "Reward Earned!"},
                    RewardCase{"FirstClosedEarly", 1, Closed(false), false, "Reward Failed!"},
                    RewardCase{"FirstFailedToShow", 1, FailsToShow(), false, "Failed To Show Ad!"},
                    RewardCase{"SecondPaid", 0, Closed(true), true, "Reward Received!"},
                    RewardCase{"SecondClosedEarly", 0, Closed(false), false, "Reward Failed!"},
                    RewardCase{"SecondFailedToDisplay", 0, FailsToShow(), false, "Failed To display Rewarded Ad!"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(AdsTest, NothingLoadedFailsAtOnceOnEitherNetwork) {
  MakeAds();
  // No frame has been stepped, so neither network has an ad. The failure must arrive inside the
  // call itself, since nothing steps before the checks.
  for (int network : {1, 0}) {
    facade->mediationToUse = network;
    RewardAnswer answer;
    facade->ShowRewardedVideo(answer.Success(), answer.Failure());
    EXPECT_EQ(answer.failures, 1) << network;
    EXPECT_EQ(answer.message, "Ad Not Available!");
    facade->ShowRewardedVideo(nullptr, nullptr);  // absent callbacks are skipped
  }
}

TEST_F(AdsTest, AdaptersAnswerForThemselvesWhenAskedWithNothingLoaded) {
  MakeAds();
  RewardAnswer first, second;
  // Calling the adapters directly passes by the facade's own check and its \"Ad Not Available!\",
  // so each adapter's wording shows.
  admob->ShowRewardedAd(first.Success(), first.Failure());
  max->ShowRewardedAd(second.Success(), second.Failure());
  EXPECT_EQ(first.message, "Failed To Load Ad!");
  EXPECT_EQ(second.message, "Rewarded Ad Not Loaded!");
  EXPECT_EQ(first.failures + second.failures, 2);
}

TEST_F(AdsTest, BothNetworksUpTheSelectedOneServesAndTheFirstKeepsTheBanner) {
  // With no delay the interstitial below is not held back by the gate.
  MakeAds(0);
  StartSecondNetwork();
  ASSERT_TRUE(StepUntil([&] { return facade->IsAdsInitialized() && admob->IsInterstitialLoaded(); }));
  EXPECT_EQ(facade->mediationToUse, 0);
  EXPECT_NE(admob->bannerView, nullptr);

  RewardAnswer answer;
  facade->ShowRewardedVideo(answer.Success(), answer.Failure());
  StepSeconds(1);
  facade->ShowInterstitial();
  StepSeconds(1);
  EXPECT_EQ(CallCount("mediation", "ShowRewardedAd"), 1u);
  EXPECT_EQ(CallCount("mediation", "ShowInterstitial"), 1u);
  // The first network has its ads loaded too, so zero shows there comes from the routing and not
  // from a lack of ads.
  EXPECT_EQ(CallCount("mobile_ads", "ShowRewarded") + CallCount("mobile_ads", "ShowInterstitial"), 0u);
  EXPECT_EQ(answer.message, "Reward Received!");

  // The second network is selected, yet hiding and showing the banner still act on the first
  // network's view.
  facade->HideBannerAdd();
  EXPECT_EQ(admob->bannerView, nullptr);
  facade->displayAdmobBanner = true;
  facade->DisplayBanner();
  EXPECT_NE(admob->bannerView, nullptr);
}

TEST_F(AdsTest, DelayGateHoldsWhilePausedAndEveryShowCostsAFullDelay) {
  // Nothing fills for the first 2 + 4 + 8 s of retries.
  FirstScript().interstitialLoads.assign(3, engine::sdk::LoadOutcome{false, {}, 0});
  MakeAds(10);
  engine().time().SetTimeScale(0);
  StepSeconds(30);
  // 30 unscaled seconds at time scale 0 must leave the delay untouched.
  EXPECT_FLOAT_EQ(facade->interAdDelayTimer, 10);
  engine().time().SetTimeScale(1);
  // 10.1 scaled seconds open the 10 s gate but fall short of the 14 s until the first fill, which
  // works only if the retries stood still during the pause too.
  StepSeconds(10.1);
  EXPECT_FALSE(facade->CanShowInterstitial()) << "the gate is open but nothing is loaded";

  facade->ShowInterstitial();  // nothing to show, yet the delay restarts
  EXPECT_FLOAT_EQ(facade->interAdDelayTimer, 10);
  // The fill comes about 4 s into the restarted delay, so now an ad is loaded and only the gate
  // says no.
  ASSERT_TRUE(StepUntil([&] { return admob->IsInterstitialLoaded(); }));
  EXPECT_FALSE(facade->CanShowInterstitial());

  StepSeconds(10);
  ASSERT_TRUE(facade->CanShowInterstitial());
  facade->ShowInterstitial();
  // Same frame as the call before, which has already set the timer back to 10.
  facade->ShowInterstitial();
  StepSeconds(0.1);
  EXPECT_EQ(CallCount("mobile_ads", "ShowInterstitial"), 1u) << "the second call falls inside the new delay";
}

TEST_F(AdsTest, ClosedInterstitialsRestartTheDelayAndOnlyTheFirstNetworkResetsTheGameCountdown) {
  game::GameController* controller = MakeGameController();
  MakeAds(0);
  ASSERT_TRUE(StepUntil([&] { return facade->CanShowInterstitial(); }));
  // Raised only after the gate has opened at 0, so a restarted timer reads close to 20.
  facade->interstitialAdDelay = 20;
  facade->ShowInterstitial();
  // ShowInterstitial has just restarted the timer itself; overwriting that leaves the close as the
  // only source of the 20 checked below.
  facade->interAdDelayTimer = -1;  // only the close may restart it from here
  StepSeconds(1);
  // The tolerance covers the time counted down between the close and the end of the step.
  EXPECT_NEAR(facade->interAdDelayTimer, 20, 1);
  EXPECT_EQ(controller->adsTimer, 0);

  StartSecondNetwork();
  controller->adsTimer = 50;
  // A timer below zero opens the gate for this show; the same line after the show wipes out the
  // restart made by the show itself.
  facade->interAdDelayTimer = -1;
  facade->ShowInterstitial();
  facade->interAdDelayTimer = -1;
  StepSeconds(1);
  EXPECT_NEAR(facade->interAdDelayTimer, 20, 1);
  EXPECT_EQ(controller->adsTimer, 50) << "a dismissed interstitial of the second network leaves the countdown alone";
}

TEST_F(AdsTest, PaidVideoResetsTheGameCountdownOnlyInTheGameScene) {
  MakeAds(50);
  ASSERT_TRUE(StepUntil([&] { return admob->CanShowRewaredVideo(); }));
  // Far from the full delay of 50, so a restart by the video would stand out; the countdown alone
  // can only take it lower.
  facade->interAdDelayTimer = 5;
  RewardAnswer menu;
  facade->ShowRewardedVideo(menu.Success(), menu.Failure());
  StepSeconds(1);
  EXPECT_EQ(menu.message, "Reward Earned!");
  EXPECT_LT(facade->interAdDelayTimer, 5) << "in the menu the facade's delay is not touched";

  game::GameController* controller = MakeGameController();
  ASSERT_TRUE(StepUntil([&] { return admob->CanShowRewaredVideo(); }));
  RewardAnswer game;
  facade->ShowRewardedVideo(game.Success(), game.Failure());
  StepSeconds(1);
  EXPECT_EQ(game.successes, 1);
  EXPECT_EQ(controller->adsTimer, 0);
  // Restarted at 50 and then counted down for at most the second stepped above.
  EXPECT_GT(facade->interAdDelayTimer, 45);
}

TEST_F(AdsTest, CallerDestroyedWhileItsVideoPlaysIsNotCalledBack) {
  MakeAds();
  ASSERT_TRUE(StepUntil([&] { return admob->CanShowRewaredVideo(); }));
  engine::GameObject* caller = engine().CreateObject("Caller");
  auto* callerBehaviour = caller->AddComponent<engine::Behaviour>();
  RewardAnswer answer;
  // This overload names the behaviour that owns the request. The video still plays to its end, but
  // its callbacks are dropped once the owner is gone.
  facade->ShowRewardedVideo(callerBehaviour, answer.Success(), answer.Failure());
  engine().Destroy(caller);
  StepSeconds(2);
  EXPECT_EQ(answer.calls(), 0);
  EXPECT_EQ(CallCount("mobile_ads", "ShowRewarded"), 1u);
}

TEST_F(AdsTest, SecondFacadeDestroysItselfAndLeavesTheFirstAlone) {
  MakeAds(10);
  // MakeAds below points the fixture's members at the new objects, so the first facade is kept
  // here.
  auto* first = facade;
  first->mediationToUse = 0;
  // The second facade is given a delay of 99, so a timer still near 3 means that it did not write
  // to the first.
  first->interAdDelayTimer = 3;
  MakeAds(99);
  Step();
  EXPECT_EQ(game::AdsMediationManager::instance, first);
  EXPECT_EQ(first->mediationToUse, 0);
  EXPECT_NEAR(first->interAdDelayTimer, 3, 0.1);
  EXPECT_EQ(CallCount("mobile_ads", "Initialize"), 1u);
}

TEST_F(AdsTest, ConsentErrorStartsNoNetworkAndALaterGatheringStartsTheOneSelectedThen) {
  engine::LogCapture log;
  // Consent is still required after the failed gathering, so neither SDK may be initialized.
  FirstScript().consentStatus = ConsentStatus::Required;
  FirstScript().gatherError = "form unavailable";
  FirstScript().statusAfterGather = ConsentStatus::Required;
  MakeAds();
  StepSeconds(1);
  EXPECT_TRUE(log.Contains("Failed to gather consent with error: form unavailable"));
  EXPECT_EQ(CallCount("mobile_ads", "Initialize") + CallCount("mediation", "InitializeSdk"), 0u);

  FirstScript().gatherError.reset();
  FirstScript().statusAfterGather = ConsentStatus::Obtained;
  // The half second leaves room to change the selection while the gathering is still running.
  FirstScript().gatherDelay = 0.5f;
  // Asks for network 1, but the next line switches to 0 before consent arrives, so only the
  // mediation SDK may start.
  facade->InitializeMediationAds(1);
  facade->mediationToUse = 0;  // the selection at completion time counts
  StepSeconds(1);
  EXPECT_EQ(CallCount("mediation", "InitializeSdk"), 1u);
  EXPECT_EQ(CallCount("mobile_ads", "Initialize"), 0u);
}

}  // namespace
