// The game scene's per-frame timers: the day clock, the interstitial countdown, the analytics
// heartbeat and the automatic save, all on scaled time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "core/game_manager.h"
#include "engine/sdk/mobile_ads.h"
#include "engine/sdk/sdk_host.h"
#include "services/ad_mob_controller.h"
#include "services/ads_mediation_manager.h"
#include "support/game_scene_test.h"
#include "ui/ui_controller.h"

using namespace game;

using testing_support::GameSceneTest;

namespace {
// This must match the time one Step advances, since the day test places its start times fractions
// of a frame from the boundary.
constexpr float kFrame = 1.0f / 60.0f;

// Counts the show calls recorded by the SDK host, so an ad that was loaded but not shown adds
// nothing.
size_t InterstitialsShown() { return engine::sdk::SdkHost::Get().Calls("mobile_ads", "ShowInterstitial").size(); }

std::vector<std::string> HeartbeatEvents() {
  std::vector<std::string> out;
  // rfind with position 0 can match only at the start, which makes it a prefix test. The events
  // keep the order in which they were sent.
  for (const auto& e : GameManager::instance->sentEvents)
    if (e.rfind("Q_", 0) == 0) out.push_back(e);
  return out;
}
}  // namespace

TEST_F(GameSceneTest, DayChangesOnTheFirstFramePastTheDayLengthAndTimeRestartsAtZero) {
  StartGame();
  GameController& gc = *GameController::instance;
  // The case times below rest on this: 4 minutes make a day of 240 s.
  ASSERT_EQ(gc.dayCycleMinutes, 4);
  struct Case {
    float timeBefore;
    int dayAfter;
  };
  // One step adds about 0.0167 s. From two frames short it ends one frame short, still on day 1;
  // from half a frame short it passes 240 by half a frame; from 239.99 it reaches about 240.007.
  // In the last two the new day starts at 0 and not at the remainder.
  for (const Case& c : {Case{240 - 2 * kFrame, 1}, Case{240 - 0.5f * kFrame, 2}, Case{239.99f, 2}}) {
    gc.gameData->currentDay = 1;
    gc.gameData->currentTime = c.timeBefore;
    Step();
    EXPECT_EQ(gc.gameData->currentDay, c.dayAfter) << "from " << c.timeBefore;
    if (c.dayAfter == 2) {
      EXPECT_EQ(gc.gameData->currentTime, 0) << "the excess is dropped";
    }
    EXPECT_EQ(UIController::instance->counters.displayedDay, gc.gameData->currentDay);
    EXPECT_EQ(UIController::instance->counters.displayedTime, gc.gameData->currentTime);
  }
}

TEST_F(GameSceneTest, InterstitialCountdownHoldsWhileNoneIsAllowedThenCountsFiveToOne) {
  StartGame();
  GameController& gc = *GameController::instance;
  AdsMediationManager& ads = *AdsMediationManager::instance;
  // The facade serves from the menu scene's first network, whose interstitials stop filling now.
  auto& network = engine::sdk::SdkHost::Get().mobileAds().script;
  // The failures are queued before the loaded ad is destroyed, so a reload that starts right away
  // finds no fill either. Twenty of them are meant to outlast the retries in the half minute
  // played below.
  network.interstitialLoads.assign(20, engine::sdk::LoadOutcome{false, {}, 0});
  AdsMediation::AdMobController* adapter = ads.admobAds.get();
  ASSERT_NE(adapter, nullptr);
  ads.mediationToUse = 1;
  adapter->DestroyInterstitialAd();

  // Twenty seconds short of the interval, rather than playing the whole interval frame by frame.
  gc.adsTimer = 85;
  bool labelEverShown = false;
  // Thirty seconds would carry the timer from 85 to 115, well past the 105 s interval, if it did
  // not hold.
  for (int i = 0; i < 30 * 60; ++i) {
    Step();
    labelEverShown |= UIController::instance->counters.adsTimerDisplay.shown;
  }
  EXPECT_FALSE(labelEverShown);
  EXPECT_NEAR(gc.adsTimer, 100, 0.05) << "holds at 5 s left";
  EXPECT_EQ(InterstitialsShown(), 0u);

  // With the scripted failures gone the next load can fill. It is requested directly, so the test
  // does not depend on when a retry would come.
  network.interstitialLoads.clear();
  adapter->RequestAndLoadInterstitialAd();
  ASSERT_TRUE(StepUntil([&] { return ads.CanShowInterstitial(); }));
  std::vector<std::string> labels;
  int frames = 0;
  // The frame limit makes a missing ad end in a failed check instead of an endless loop.
  while (InterstitialsShown() == 0 && frames < 10 * 60) {
    Step();
    ++frames;
    const UIController& ui = *UIController::instance;
    // A label stays up for many frames, so it is noted only when it differs from the last one
    // noted. The empty check must come first, as back() needs an element.
    if (ui.counters.adsTimerDisplay.shown && (labels.empty() || labels.back() != ui.counters.adsTimerDisplay.text)) labels.push_back(ui.counters.adsTimerDisplay.text);
  }
  const std::vector<std::string> expected = {
      "Displaying Ad In: 5 Seconds", "Displaying Ad In: 4 Seconds", "Displaying Ad In: 3 Seconds",
      "Displaying Ad In: 2 Seconds", "Displaying Ad In: 1 Seconds"};
  EXPECT_EQ(labels, expected);
  EXPECT_EQ(InterstitialsShown(), 1u);
  // From 100 to 105 s takes 5 s; the tolerance of 0.1 s is six frames.
  EXPECT_NEAR(static_cast<float>(frames) * kFrame, 5.0, 0.1);
  EXPECT_LT(gc.adsTimer, 0.05f) << "the countdown starts again";
  EXPECT_FALSE(UIController::instance->counters.adsTimerDisplay.shown);
}

TEST_F(GameSceneTest, HeartbeatSendsQ1At240SecondsAndQ2At480AndNothingWhilePaused) {
  StartGame();
  GameController& gc = *GameController::instance;
  // The timer is set to where minutes of play would leave it; the crossing is stepped frame by frame.
  StepSeconds(2);
  // 235 + 4.9 = 239.9 stays just short of the beat at 240, and 0.2 s more crosses it.
  gc.firebaseTimer = 235;
  StepSeconds(4.9);
  EXPECT_TRUE(HeartbeatEvents().empty());
  StepSeconds(0.2);
  EXPECT_EQ(HeartbeatEvents(), std::vector<std::string>{"Q_1"});

  engine().time().SetTimeScale(0);
  // Set to 235 again, not 475: the timer is measured afresh for each beat, and the number in the
  // event name comes from the count of beats, not from the timer.
  gc.firebaseTimer = 235;
  // The values are compared exactly afterwards, which works because a time scale of 0 adds nothing
  // at all to a scaled timer.
  const float day = gc.gameData->currentTime, ads = gc.adsTimer, save = gc.autoSaveTimer, beat = gc.firebaseTimer;
  // Thirty seconds of frames are six times what the heartbeat still needs, so a timer that ignored
  // the pause would fire here.
  StepSeconds(30);
  EXPECT_EQ(HeartbeatEvents(), std::vector<std::string>{"Q_1"});
  EXPECT_EQ(gc.gameData->currentTime, day);
  EXPECT_EQ(gc.adsTimer, ads);
  EXPECT_EQ(gc.autoSaveTimer, save);
  EXPECT_EQ(gc.firebaseTimer, beat);

  engine().time().SetTimeScale(1);
  StepSeconds(4.9);
  EXPECT_EQ(HeartbeatEvents(), std::vector<std::string>{"Q_1"});
  StepSeconds(0.2);
  EXPECT_EQ(HeartbeatEvents(), (std::vector<std::string>{"Q_1", "Q_2"}));
  EXPECT_EQ(gc.firebaseQuarter, 2);
}

TEST_F(GameSceneTest, AutomaticSaveStartsATimedSaveEveryInterval) {
  StartGame();
  GameController& gc = *GameController::instance;
  // With the old records gone, the final check can pass only if the automatic save wrote them all
  // again.
  RemoveRecordFiles();
  // The max and min keep this valid for an interval shorter than 5 s. An interval of 60 starts at
  // 55 and steps 4.9 s; an interval of 3 starts at 0 and steps 2.9 s. Either way 0.1 s is left,
  // and the next 0.2 s crosses it.
  gc.autoSaveTimer = std::max(0.0f, gc.autoSaveTimeInterval - 5);
  StepSeconds(std::min(5.0f, gc.autoSaveTimeInterval) - 0.1);
  EXPECT_FALSE(gc.isSavingData);
  StepSeconds(0.2);
  EXPECT_TRUE(gc.isSavingData);
  EXPECT_TRUE(UIController::instance->counters.savingNotification.shown);
  // Long enough for the timed save to finish and clear its flag.
  StepSeconds(3);
  EXPECT_FALSE(gc.isSavingData);
  EXPECT_TRUE(MissingOrUnreadableRecords().empty());
}
