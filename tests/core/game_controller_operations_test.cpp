// GameController's operations for other subsystems: the game record's bank fields, the hands,
// the interstitial countdown reset and the tutorial-complete routine.
#include <gtest/gtest.h>

#include "bank/bank_manager.h"
#include "core/game_controller.h"
#include "core/game_manager.h"
#include "engine/core/engine.h"
#include "support/game_scene_test.h"
#include "ui/ui_controller.h"

using namespace game;

using testing_support::GameSceneTest;

TEST_F(GameSceneTest, BankOperationsWriteTheGameRecordAndReachTheBank) {
  StartGame();
  GameController& gc = *GameController::instance;
  gc.UpdateBankName("LARKFIELD SAVINGS");
  EXPECT_EQ(gc.gameData->bankName, "LARKFIELD SAVINGS");

  gc.OnOpenBank(true);
  EXPECT_TRUE(gc.gameData->bankOpenStatus);
  EXPECT_TRUE(BankManager::instance->IsBusinessOpend());
  gc.OnOpenBank(false);
  EXPECT_FALSE(gc.gameData->bankOpenStatus);
  EXPECT_FALSE(BankManager::instance->IsBusinessOpend());
  const auto& events = GameManager::instance->sentEvents;
  // At least two events must exist before indexing with size() - 2, which would wrap round on a
  // shorter list. Reading from the end keeps events sent earlier, such as during start-up, out of
  // the comparison.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2], "BankOpened");
  EXPECT_EQ(events.back(), "BankClosed");
}

TEST_F(GameSceneTest, HandsCountAsFullWithAnItemOrWhilePickingIsBlocked) {
  StartGame();
  GameController& gc = *GameController::instance;
  EXPECT_TRUE(gc.canPickItem);
  EXPECT_FALSE(gc.IsAlreadyPickedItem());
  gc.CanPickItem(false);
  EXPECT_TRUE(gc.IsAlreadyPickedItem());
  // Picking is allowed again first, so the item alone accounts for the next full-hands result.
  gc.CanPickItem(true);
  engine::GameObject* item = engine().CreateObject("Chair");
  gc.UpdateCurrentPickedItem(item);
  EXPECT_TRUE(gc.IsAlreadyPickedItem());
  engine::Destroy(item);
  // A frame passes between Destroy and the check, so nothing is asserted about the frame of the
  // destruction itself.
  Step();
  EXPECT_FALSE(gc.IsAlreadyPickedItem()) << "a destroyed item leaves the hands free";
}

TEST_F(GameSceneTest, ResetAdsTimerRestartsTheCountdownAndHidesItsLabel) {
  StartGame();
  GameController& gc = *GameController::instance;
  // The countdown runs to 105 s, so 102 leaves the 3 s that the label is given next.
  gc.adsTimer = 102;
  UIController::instance->UpdateAdsTimer(3);
  gc.ResetAdsTimer();
  EXPECT_EQ(gc.adsTimer, 0);
  EXPECT_FALSE(UIController::instance->counters.adsTimerDisplay.shown);
}

TEST_F(GameSceneTest, TutorialCompleteRoutineRunsItsWaitsOnlyTheFirstTime) {
  StartGame();
  GameController& gc = *GameController::instance;
  auto& routines = engine().routines();
  const engine::RoutineHandle first = gc.StartRoutine(gc.OnTutorialComplete());
  EXPECT_TRUE(gc.initializationComplete);
  // The two steps bracket the end of the routine's waits: still running at 4.4 s, finished by 4.6
  // s.
  StepSeconds(4.4);
  EXPECT_TRUE(routines.IsRunning(first));
  StepSeconds(0.2);
  EXPECT_FALSE(routines.IsRunning(first));
  // StartRoutine runs a routine up to its first wait before returning, so one that meets no wait
  // has already ended when its handle is checked.
  EXPECT_FALSE(routines.IsRunning(gc.StartRoutine(gc.OnTutorialComplete()))) << "ends at once";
}
