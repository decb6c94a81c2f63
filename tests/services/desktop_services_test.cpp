// The desktop mode: a rewarded video is a countdown panel that pays once watched; analytics and
// impressions land in JSON-lines files in the data folder.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/sdk/analytics_client.h"
#include "engine/sdk/attribution_client.h"
#include "engine/sdk/desktop_ad_panel.h"
#include "engine/sdk/desktop_ad_panel_view.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "services/ads_fixture.h"

using engine::sdk::DesktopAdPanel;
using testing_support::AdsTest;
using testing_support::RewardAnswer;

namespace {

class DesktopTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    Host().SetMode(engine::sdk::SdkMode::Desktop);
  }
  std::vector<nlohmann::json> Lines(const char* file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(data_.File(file));
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  DesktopAdPanel* OpenRewardedPanel(RewardAnswer& answer) {
    facade->ShowRewardedVideo(answer.Success(), answer.Failure());
    Step();
    return Host().activePanel();
  }
};

std::string CountdownShown(engine::Engine& e) {
  engine::GameObject* countdown = e.Find("Countdown");
  return countdown ? countdown->GetComponent<engine::Text>()->text.get() : "(no panel)";
}

TEST_F(DesktopTest, RewardedVideoCountsDownAndPaysWhenClosedAfterwards) {
  MakeAds();
  StartSecondNetwork();
  engine().time().SetTimeScale(0);  // the panel counts real time, also while the game is paused
  RewardAnswer answer;
  DesktopAdPanel* panel = OpenRewardedPanel(answer);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->rewarded());
  EXPECT_EQ(CountdownShown(engine()), "5");
  StepSeconds(1);
  EXPECT_EQ(CountdownShown(engine()), "4");
  StepSeconds(DesktopAdPanel::kCountdownSeconds - 1);
  EXPECT_EQ(CountdownShown(engine()), "Close");
  engine().time().SetTimeScale(1);
  ASSERT_TRUE(FingerPress(*Host().activePanelView()->closeButton()->gameObject()));
  StepSeconds(0.5);
  EXPECT_EQ(Host().activePanel(), nullptr);
  EXPECT_EQ(engine().Find("DesktopAdPanel"), nullptr);
  EXPECT_EQ(answer.successes, 1);
  EXPECT_EQ(answer.message, "Reward Received!");
}

TEST_F(DesktopTest, ClosingBeforeTheCountdownEndsForfeitsTheReward) {
  MakeAds();
  ASSERT_TRUE(StepUntil([&] { return admob->CanShowRewaredVideo(); }));
  RewardAnswer answer;
  DesktopAdPanel* panel = OpenRewardedPanel(answer);
  ASSERT_NE(panel, nullptr);
  StepSeconds(1);
  panel->Close();
  StepSeconds(0.5);
  EXPECT_EQ(answer.failures, 1);
  EXPECT_EQ(answer.message, "Reward Failed!");
}

TEST_F(DesktopTest, AnalyticsEventsAndImpressionsAreAppendedAsJsonLines) {
  MakeServices();
  firebase->InitializeFirebase();
  Step(2);
  firebase->CallFirebasEvent("OnPlay");
  MakeAds();
  StartSecondNetwork();
  RewardAnswer answer;
  OpenRewardedPanel(answer)->Close();
  StepSeconds(0.5);

  auto events = Lines(engine::sdk::AnalyticsClient::kFileName);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], nlohmann::json::parse(R"({"event":"OnPlay","parameters":{"OnPlay_prm":1}})"));
  EXPECT_EQ(events[1]["event"], "ad_impression");
  EXPECT_EQ(events[1]["parameters"]["ad_platform"], "AppLovin");
  auto impressions = Lines(engine::sdk::AttributionClient::kFileName);
  ASSERT_EQ(impressions.size(), 1u);
  EXPECT_EQ(impressions[0]["impression"]["ad_unit_id"], "max-rewarded");
}

}  // namespace

namespace {
// Whatever runs after the ad panel in a frame: it tells whether Escape still reached the game.
class EscapeWatcher : public engine::Behaviour {
 public:
  void Update() override { sawEscape = sawEscape || engine::Input::BackPressed(); }
  bool sawEscape = false;
};
}  // namespace

// A person closes the full-screen ad with Escape (Android's back) or by pressing the countdown's
// "Close", not only with the small X; Escape stops at the ad, so the game does not pause behind it.
TEST_F(DesktopTest, AnInterstitialClosesByEscapeAndByItsCloseText) {
  MakeAds();
  auto* watcher = engine().CreateObject("Game")->AddComponent<EscapeWatcher>();
  ASSERT_TRUE(StepUntil([&] { return admob->IsInterstitialLoaded(); }));
  admob->ShowInterstitialAd();
  Step();
  ASSERT_NE(Host().activePanel(), nullptr);
  engine::InputSystem::Of(engine()).InjectKey(engine::Key::Escape, true);
  Step();
  engine::InputSystem::Of(engine()).InjectKey(engine::Key::Escape, false);
  Step();
  EXPECT_EQ(Host().activePanel(), nullptr) << "Escape left the ad up";
  EXPECT_FALSE(watcher->sawEscape) << "Escape went on to the game behind the ad";

  StepSeconds(31);  // the delay gate and the next load
  ASSERT_TRUE(StepUntil([&] { return admob->IsInterstitialLoaded(); }));
  admob->ShowInterstitialAd();
  Step();
  ASSERT_NE(Host().activePanel(), nullptr);
  engine::Button* closeText = Host().activePanelView()->countdownButton();
  ASSERT_NE(closeText, nullptr);
  EXPECT_FALSE(FingerPress(*closeText->gameObject())) << "the countdown closed the ad before it ran out";
  StepSeconds(DesktopAdPanel::kCountdownSeconds);
  EXPECT_EQ(CountdownShown(engine()), "Close");
  ASSERT_TRUE(FingerPress(*closeText->gameObject()));
  StepSeconds(0.2);
  EXPECT_EQ(Host().activePanel(), nullptr);
}
