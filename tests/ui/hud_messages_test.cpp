// The HUD's message line, popup, hover label, counters with their animations, clock and labels.
#include <gtest/gtest.h>

#include "core/player_data_manager.h"
#include "engine/core/engine.h"
#include "support/game_scene_test.h"
#include "ui/ui_controller.h"

using namespace game;

using testing_support::GameSceneTest;

namespace {

// Drives the HUD through its UIController in a running game scene and checks the panels and labels
// it leaves behind. SetUp starts the game for each test, so the shared UIController::instance
// exists before Hud() dereferences it. A test calls the controller, then reads its messages or
// counters, and steps simulated time where a timer or animation has to advance. Cash tests change
// the PlayerDataManager first and report the same amount to the HUD afterwards, because the
// counter shows the player's cash while the change text shows the reported amount.
class HudTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    StartGame();
  }
  UIController& Hud() { return *UIController::instance; }
};

}  // namespace

// The hides run at 3 s and 5 s, one for each call. At 3.05 s the first one clears "Second", which
// has been up for only 1.05 s.
TEST_F(HudTest, EachMessageHidesThreeSecondsAfterItsOwnCallSoAnEarlierHideEndsALaterMessage) {
  Hud().DisplayInstructions("First");
  StepSeconds(2);
  Hud().DisplayInstructions("Second");
  EXPECT_TRUE(Hud().messages.instructionsText.shown);
  EXPECT_EQ(Hud().messages.instructionsText.text, "Second");
  StepSeconds(1.05);
  EXPECT_FALSE(Hud().messages.instructionsText.shown) << "the first call's hide";
  EXPECT_EQ(Hud().messages.instructionsText.text, "");
}

TEST_F(HudTest, APopupWhileOneShowsIsIgnoredEntirely) {
  Hud().EnablePopupNotification("Bank Opened", 1.5f);
  Hud().EnablePopupNotification("Never shown", 5);
  EXPECT_EQ(Hud().messages.notificationPopupPanel.text, "Bank Opened");
  // At 1.6 s the popup's own 1.5 s are over. Had the refused call replaced or extended it with its
  // 5 s, the panel would still be up here.
  StepSeconds(1.6);
  EXPECT_FALSE(Hud().messages.notificationPopupPanel.shown);
  EXPECT_FALSE(Hud().messages.notificationRoutineRunning);
  // Once the routine flag has dropped, a new popup is accepted again.
  Hud().EnablePopupNotification("Next", 1);
  EXPECT_EQ(Hud().messages.notificationPopupPanel.text, "Next");
}

TEST_F(HudTest, HoverLabelIconFollowsItsTypeAndAnUnknownIndexLeavesIt) {
  Hud().DisplayHoverObjectName("Broom", true, HoverInstructionType::Tools);
  EXPECT_TRUE(Hud().messages.hoverItemNameText.shown);
  EXPECT_TRUE(Hud().messages.hoverIcon.shown);
  EXPECT_EQ(Hud().messages.hoverIconName, "Tools");
  // Index 9 matches no icon, so the name changes to "Crate" while the icon keeps "Tools" from the
  // call before.
  Hud().DisplayHoverObjectName("Crate", true, static_cast<HoverInstructionType>(9));
  EXPECT_EQ(Hud().messages.hoverIconName, "Tools");
  EXPECT_EQ(Hud().messages.hoverItemNameText.text, "Crate");
  Hud().DisplayHoverObjectName("", false, HoverInstructionType::Unknown);
  EXPECT_FALSE(Hud().messages.hoverItemNameText.shown);
  EXPECT_FALSE(Hud().messages.hoverIcon.shown);

  Hud().OnChangeInteraction(1, true);
  EXPECT_TRUE(Hud().messages.pickButton.shown);
  EXPECT_EQ(Hud().messages.pickButtonIcon, "InHand");
  Hud().OnChangeInteraction(0, false);
  EXPECT_FALSE(Hud().messages.pickButton.shown);
  EXPECT_EQ(Hud().messages.pickButtonIcon, "Interact") << "the icon changes also when hiding";
}

// The sign goes before the dollar sign, and zero counts as a gain. MinusUpdateXP puts a space
// before its minus. No time passes between the cases, so each report must replace the text at
// once, even while an earlier change is still showing.
TEST_F(HudTest, ChangeTexts) {
  struct Case {
    void (UIController::*report)(int);
    int amount;
    HudChangeText HudCounters::*changeText;
    const char* shown;
  };
  const Case cases[] = {
      {&UIController::UpdateCurrency, -250, &HudCounters::CashTextAnimation, "-$250"},
      {&UIController::UpdateCurrency, 0, &HudCounters::CashTextAnimation, "+$0"},
      {&UIController::UpdateCurrency, 75, &HudCounters::CashTextAnimation, "+$75"},
      {&UIController::UpdateXP, 4, &HudCounters::XPTextAnimation, "+4"},
      {&UIController::MinusUpdateXP, -4, &HudCounters::XPTextAnimation, " -4"},
      {&UIController::UpdateBlitz, 15, &HudCounters::BlitzTextAnimation, "+15"},
  };
  for (const Case& c : cases) {
    (Hud().*c.report)(c.amount);
    EXPECT_EQ((Hud().counters.*c.changeText).text, c.shown);
  }
}

// The counter starts at $7200 and should end at 7200 - 200 + 50 = $7050. The second report lands
// in the middle of the first animation: it changes the text at once but starts no animation of its
// own.
TEST_F(HudTest, TwoCashChangesHalfASecondApartRunOneAnimationShowingTheCashAfterBoth) {
  PlayerDataManager& player = *PlayerDataManager::instance;
  player.UpdateCash(-200);
  Hud().UpdateCurrency(-200);
  StepSeconds(0.5);
  player.UpdateCash(50);
  Hud().UpdateCurrency(50);
  EXPECT_EQ(Hud().counters.CashTextAnimation.text, "+$50");
  EXPECT_EQ(Hud().counters.CashText.text, "$7200");
  // This brings the time to 1.05 s after the first report but only 0.55 s after the second. An
  // animation restarted by the second report would still be running and the counter would not have
  // settled.
  StepSeconds(0.55);
  EXPECT_EQ(Hud().counters.CashText.text, "$7050");
  EXPECT_FALSE(Hud().counters.isPlayingCurrencyAnim);
  StepSeconds(0.1);
  EXPECT_FALSE(Hud().counters.CashTextAnimation.shown);
}

TEST_F(HudTest, WhilePausedTheChangeTextStaysAndTheCounterKeepsItsValue) {
  PlayerDataManager::instance->UpdateCash(100);
  Hud().UpdateCurrency(100);
  // With the time scale at zero, stepping 3 s must not advance the animation, which otherwise
  // finishes in about a second.
  engine::GameTime().SetTimeScale(0);
  StepSeconds(3);
  EXPECT_TRUE(Hud().counters.CashTextAnimation.shown);
  EXPECT_EQ(Hud().counters.CashTextAnimation.fade, 1);
  EXPECT_EQ(Hud().counters.CashText.text, "$7200");
  // Running time again lets the same animation finish, and the counter takes the new cash, 7200 +
  // 100.
  engine::GameTime().SetTimeScale(1);
  StepSeconds(1.1);
  EXPECT_EQ(Hud().counters.CashText.text, "$7300");
}

// Time is in minutes since midnight with the fraction dropped: 754.6 is 12 * 60 + 34, so 12:34 PM.
// Hours 0 and 12 both print as 12. Days count from Monday at 0 and wrap by seven, so day 13 is 13
// - 7 = 6, Sunday.
TEST_F(HudTest, ClockText) {
  struct Case {
    float time;
    int day;
    const char* clock;
    const char* weekday;
  };
  const Case cases[] = {
      {0, 0, "12:00 AM", "Monday"},    {59.9f, 1, "12:59 AM", "Tuesday"}, {60, 2, "01:00 AM", "Wednesday"},
      {719.9f, 0, "11:59 AM", "Monday"}, {720, 7, "12:00 PM", "Monday"},  {754.6f, 6, "12:34 PM", "Sunday"},
      {1439, 13, "11:59 PM", "Sunday"},
  };
  for (const Case& c : cases) {
    Hud().UpdateGameTime(c.time, c.day);
    EXPECT_EQ(Hud().counters.timeDisplay.text, c.clock) << c.time;
    EXPECT_EQ(Hud().counters.dayDisplay.text, c.weekday) << c.day;
  }
}

// Each label is first shown with a positive count, so the zero that follows has to hide it
// actively.
TEST_F(HudTest, CountdownAndWaitingBadgeShowOnlyForPositiveCounts) {
  Hud().UpdateAdsTimer(3);
  EXPECT_TRUE(Hud().counters.adsTimerDisplay.shown);
  EXPECT_EQ(Hud().counters.adsTimerDisplay.text, "Displaying Ad In: 3 Seconds");
  Hud().UpdateAdsTimer(0);
  EXPECT_FALSE(Hud().counters.adsTimerDisplay.shown);
  Hud().UpdateBankWaitingCustomerText(4);
  EXPECT_TRUE(Hud().counters.bankCustomerWaitingText.shown);
  EXPECT_EQ(Hud().counters.bankCustomerWaitingText.text, "4");
  Hud().UpdateBankWaitingCustomerText(0);
  EXPECT_FALSE(Hud().counters.bankCustomerWaitingText.shown);
}

// Switching views takes both calls, one for each panel, made here as a pair in each direction.
TEST_F(HudTest, CounterViewHidesTheFirstPersonPanelAndTheCurrencyContainers) {
  Hud().EnableCounterPanel(true);
  Hud().EnableFPSPanel(false);
  EXPECT_TRUE(Hud().counters.counterModePanel.shown);
  EXPECT_FALSE(Hud().counters.fpsModePanel.shown);
  EXPECT_FALSE(Hud().counters.cashContainer.shown);
  EXPECT_FALSE(Hud().counters.blitzContainer.shown);
  Hud().EnableCounterPanel(false);
  Hud().EnableFPSPanel(true);
  EXPECT_FALSE(Hud().counters.counterModePanel.shown);
  EXPECT_TRUE(Hud().counters.fpsModePanel.shown);
  EXPECT_TRUE(Hud().counters.cashContainer.shown);
}
