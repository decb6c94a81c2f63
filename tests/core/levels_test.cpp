// Levels: the formula at its boundaries, one level per XP animation, the reward table's ends,
// the level-up panel's decline button and the double reward.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>

#include "core/game_manager.h"
#include "core/level_manager.h"
#include "core/player_data_manager.h"
#include "engine/ui/button.h"
#include "support/game_scene_test.h"
#include "ui/level_up_ui_manager.h"
#include "ui/ui_controller.h"

using namespace game;

using testing_support::GameSceneTest;

namespace {

// Runs each test in a started game and checks the player record, the HUD and the level-up panel
// after XP arrives. The record takes the XP at once, but the level is tested when the HUD's XP
// animation ends, so time must be stepped before the level is read. Tests that need an exact level
// or XP write them into the record and call CheckForLevelUp directly, which skips that wait.
class LevelsTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    StartGame();
  }
  PlayerData& Player() { return *CurrentPlayer(); }
  // Reports an XP gain the way every caller does, then lets the 1 s animation finish.
  void GainXP(int xp) {
    // Both calls are needed: this one changes the stored XP, the next starts the animation whose
    // end runs the level test. With only this one the level would stay where it is.
    PlayerDataManager::instance->UpdateXP(xp);
    UIController::instance->UpdateXP(xp);
    StepSeconds(1.1);
  }
  // Compares whole names and sees only the events still held, since the list is capped.
  int Count(const std::string& event) const {
    const auto& events = GameManager::instance->sentEvents;
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
};

}  // namespace

TEST(LevelFormula, CumulativeXPEndingEachLevel) {
  // The values follow 100 * level * (level + 3): level 2 ends at 100 * 2 * 5 = 1000 and level 10
  // at 100 * 10 * 13 = 13000. Level 0 and below give 0, and a result too big for an int is held at
  // INT32_MAX instead of wrapping.
  const std::pair<int, int> table[] = {{-3, 0}, {0, 0}, {1, 400}, {2, 1000}, {3, 1800},
                                       {4, 2800}, {5, 4000}, {10, 13000}, {1000000, INT32_MAX}};
  for (auto [level, xp] : table) EXPECT_EQ(LevelManager::GetLeveRequiredXPs(level), xp) << "level " << level;
}

TEST_F(LevelsTest, At399XPNothingHappensAt400TheLevelRisesAndReportsTheOldLevel) {
  GainXP(399);
  EXPECT_EQ(Player().playerLevel, 1);
  EXPECT_EQ(UIController::instance->counters.XPText.text, "399/400");
  EXPECT_FALSE(LevelUpUiManager::Instance->levelUpPanel.shown);

  // The total is now exactly 400, so this also shows that reaching the end of a level is enough;
  // it need not be passed.
  GainXP(1);
  EXPECT_EQ(Player().playerLevel, 2);
  EXPECT_EQ(Count("Level_1_Up"), 1);
  EXPECT_TRUE(LevelUpUiManager::Instance->levelUpPanel.shown);
  EXPECT_EQ(LevelUpUiManager::Instance->currentLevelupText.text, "LEVEL 2");
  EXPECT_EQ(UIController::instance->counters.motelLevelText.text, "BANK LEVEL 2");
  // XP is cumulative and is not reset by a level-up: 400 stays, and only the end it is measured
  // against moves from 400 to 1000.
  EXPECT_EQ(UIController::instance->counters.XPText.text, "400/1000");
}

TEST_F(LevelsTest, XPCoveringSeveralLevelsRaisesOneLevelPerAnimation) {
  // 5000 XP is past the ends of levels 1 to 5 (400, 1000, 1800, 2800, 4000), so five tests are
  // needed to reach level 6.
  GainXP(5000);
  EXPECT_EQ(Player().playerLevel, 2);
  StepSeconds(2);
  EXPECT_EQ(Player().playerLevel, 2) << "no gain, no test";
  // A gain of 0 adds no XP but still plays an animation, and its end runs one more level test.
  GainXP(0);
  EXPECT_EQ(Player().playerLevel, 3);
  GainXP(0);
  EXPECT_EQ(Player().playerLevel, 4);
  GainXP(0);
  EXPECT_EQ(Player().playerLevel, 5);
  GainXP(0);
  EXPECT_EQ(Player().playerLevel, 6);
  GainXP(0);
  EXPECT_EQ(Player().playerLevel, 6) << "level 6 ends at 5400 XP";
}

TEST_F(LevelsTest, GainsDuringAnAnimationOnlyChangeItsTextAndOneTestFollows) {
  // 1500 XP covers levels 1 and 2, so a second level test would show up as level 3.
  PlayerDataManager::instance->UpdateXP(1500);
  UIController::instance->UpdateXP(1500);
  StepSeconds(0.5);
  // Only the HUD is told of these 20 XP. The running animation takes the new text but keeps its
  // own end time, so 0.6 s later the first test has already run.
  UIController::instance->UpdateXP(20);
  EXPECT_EQ(UIController::instance->counters.XPTextAnimation.text, "+20");
  StepSeconds(0.6);
  EXPECT_EQ(Player().playerLevel, 2);
  // Long enough for an animation begun at 0.5 s to have ended; level 2 afterwards proves that the
  // second gain queued no test of its own.
  StepSeconds(1);
  EXPECT_EQ(Player().playerLevel, 2);
}

TEST_F(LevelsTest, LevelBarFillsFromWhereTheLevelBegan) {
  Player().playerLevel = 2;
  Player().playerXP = 700;
  // Level 2 runs from 400 to 1000 XP, so 700 is (700 - 400) / 600 = 0.5. Level 1 starts at 0,
  // which makes 100 of 400 a quarter.
  EXPECT_FLOAT_EQ(LevelManager::Instance->GetLevelBarFillValue(), 0.5f);
  Player().playerLevel = 1;
  Player().playerXP = 100;
  EXPECT_FLOAT_EQ(LevelManager::Instance->GetLevelBarFillValue(), 0.25f);
  Player().playerLevel = 1000000;  // damaged: both ends of the level read as unreachable
  Player().playerXP = 5000;
  // The level's start and end are both INT32_MAX here, so its length is 0 and a plain division
  // would not give a finite number.
  EXPECT_EQ(LevelManager::Instance->GetLevelBarFillValue(), 0.0f);
  UIController::instance->UpdateMotelLevelAndXPBar();
  EXPECT_TRUE(std::isfinite(UIController::instance->counters.xpBar));
}

TEST_F(LevelsTest, TheAnalyticsTestHookKeepsOnlyTheLatestEvents) {
  for (int i = 0; i < 3000; ++i) GameManager::instance->CallFireBase("Event_" + std::to_string(i));
  const auto& events = GameManager::instance->sentEvents;
  EXPECT_LE(events.size(), GameManager::kSentEventsKept);
  EXPECT_EQ(events.back(), "Event_2999");
  // The kept events are an unbroken run up to the last one: if 1000 were kept, the first would be
  // Event_2000.
  EXPECT_EQ(events.front(), "Event_" + std::to_string(3000 - events.size()));
}

TEST_F(LevelsTest, TheAuthoredTableCoversTheFirstTwentyLevelsAndItsEndsAreNeverPaid) {
  const std::vector<LevelData>& table = LevelManager::Instance->levels;
  ASSERT_GE(table.size(), 21u) << "levels 2 to 20 pay from the table";
  // Starts at 1 because entry 0 is only the base for the first comparison, and stops before the
  // last entry, which is not paid either.
  for (size_t i = 1; i + 1 < table.size(); ++i) {
    EXPECT_GT(table[i].cashReward, table[i - 1].cashReward) << "entry " << i;
    EXPECT_GT(table[i].blitzReward, 0) << "entry " << i;
  }

  struct Case {
    int fromLevel;
    int cash;
    int blitz;
  };
  const int n = static_cast<int>(table.size());
  // Reaching level L pays entry L - 1 while that entry is not the last. With 21 entries, going
  // from 19 to 20 pays entry 19, and going from 20 to 21 pays 10 * 21 - 10 = 200 cash and 21
  // blitz.
  const Case cases[] = {
      {1, table[1].cashReward, table[1].blitzReward},            // level 2: entry 1, not the first
      {n - 2, table[n - 2].cashReward, table[n - 2].blitzReward},  // level n - 1: the last paid entry
      {n - 1, 10 * n - 10, n},                                     // level n: the formula, not the last entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fromLevel);
    Player().playerLevel = c.fromLevel;
    // Exactly the end of the current level, so the check below raises one level and pays one
    // reward.
    Player().playerXP = LevelManager::GetLeveRequiredXPs(c.fromLevel);
    const int cash = Player().playerCash;
    const int blitz = Player().playerBlitz;
    LevelManager::Instance->CheckForLevelUp();
    EXPECT_EQ(Player().playerCash - cash, c.cash);
    EXPECT_EQ(Player().playerBlitz - blitz, c.blitz);
    EXPECT_EQ(LevelUpUiManager::Instance->CashRewardText.text, "$" + std::to_string(c.cash));
    EXPECT_EQ(LevelUpUiManager::Instance->BlitzRewardText.text, std::to_string(c.blitz));
  }
}

TEST_F(LevelsTest, TheRewardReachesTheHudCountersAfterTheirAnimation) {
  GainXP(400);
  // Read after the level-up, so the reward is already in the record while the HUD is still
  // animating towards it.
  const int cash = Player().playerCash;
  EXPECT_EQ(UIController::instance->counters.CashTextAnimation.text, "+$" + std::to_string(LevelManager::Instance->levels[1].cashReward));
  StepSeconds(1.1);
  EXPECT_EQ(UIController::instance->counters.CashText.text, "$" + std::to_string(cash));
  EXPECT_EQ(UIController::instance->counters.BlitzText.text, std::to_string(Player().playerBlitz));
}

TEST_F(LevelsTest, DeclineButtonShowsAfterTwoSecondsAndClosingHidesItAgain) {
  GainXP(400);
  LevelUpUiManager& panel = *LevelUpUiManager::Instance;
  EXPECT_FALSE(panel.noThankxButton.shown);
  // The panel opened during GainXP, just before it returned, so this step carries it past the two
  // seconds.
  StepSeconds(2.1);
  EXPECT_TRUE(panel.noThankxButton.shown);
  engine::GameObject* decline = engine().Find("NoThanks");
  ASSERT_NE(decline, nullptr);
  ASSERT_TRUE(FingerPress(*decline));
  EXPECT_FALSE(panel.levelUpPanel.shown);
  EXPECT_FALSE(panel.noThankxButton.shown);
}

TEST_F(LevelsTest, DoubleRewardButtonWaitsForTheVideoAndAFailureLeavesThePanelOpen) {
  GainXP(400);
  LevelUpUiManager& panel = *LevelUpUiManager::Instance;
  const int cash = Player().playerCash;
  ASSERT_TRUE(FingerPress(*panel.doubleRewardButton->gameObject()));
  EXPECT_FALSE(panel.doubleRewardButton->interactable) << "unusable while the video runs";
  ASSERT_TRUE(StepUntil([&] { return !panel.levelUpPanel.shown; }, 10 * 60)) << "the scripted video is watched";
  EXPECT_EQ(Player().playerCash, cash + panel.currancyEarned);

  // The total becomes 1000, the end of level 2, so a new level-up opens the panel again for the
  // failure case.
  GainXP(600);
  panel.OnAdFailed("Ad Not Available!");
  EXPECT_TRUE(panel.doubleRewardButton->interactable) << "usable again after the failure";
  EXPECT_TRUE(panel.levelUpPanel.shown);
  EXPECT_EQ(UIController::instance->messages.instructionsText.text, "Ad Not Available!");
}

TEST_F(LevelsTest, AWatchedVideoPaysTheLastLevelUpsAmountsOnceMoreAndClosesThePanel) {
  GainXP(400);
  // Sets the XP to 1000 by hand, so the next check raises level 2 to 3 without an animation.
  Player().playerXP = LevelManager::GetLeveRequiredXPs(2);
  LevelManager::Instance->CheckForLevelUp();  // a second level-up while the panel is open
  LevelUpUiManager& panel = *LevelUpUiManager::Instance;
  const LevelData& level3 = LevelManager::Instance->levels[2];
  // The second level-up replaces the amount held for doubling; the two rewards are not added up.
  ASSERT_EQ(panel.currancyEarned, level3.cashReward);
  const int cash = Player().playerCash;
  const int blitz = Player().playerBlitz;
  panel.OnAdSuccess("");
  EXPECT_EQ(Player().playerCash, cash + level3.cashReward);
  EXPECT_EQ(Player().playerBlitz, blitz + level3.blitzReward);
  EXPECT_EQ(UIController::instance->messages.instructionsText.text, "2x Reward Has been Aded");
  EXPECT_FALSE(panel.levelUpPanel.shown);
}
