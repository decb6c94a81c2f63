// Whole-game runs: the menu starts play, the game goes home, and every record is on disk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "core/game_controller.h"
#include "core/game_manager.h"
#include "core/main_menu.h"
#include "engine/core/engine.h"
#include "engine/core/pressable.h"
#include "support/game_scene_test.h"
#include "support/scenario_app.h"

using namespace game;

using testing_support::GameSceneTest;

// Drives the way from menu to play and back home, first in process and then through the built app.
// The first test presses objects by name and steps the engine between checks, so each press relies
// on the scene the previous one led to. The second hands a script to a child process and judges it
// by its exit status and by the records it leaves in the test's data folder.
TEST_F(GameSceneTest, MenuPlayThenHomeWritesEveryRecordAndAReturnStartsAFreshVisit) {
  auto press = [&](const char* name) {
    engine::GameObject* object = engine().Find(name);
    // A missing object becomes a failure that names it, so the null pointer is not dereferenced in
    // the press below.
    if (!object) return ::testing::AssertionFailure() << "no " << name;
    return FingerPress(*object);
  };
  BootMenu();
  ASSERT_TRUE(press("Close")) << "the first-run quality panel";
  ASSERT_TRUE(press("Play"));
  StepUntilStarted();
  for (const char* kept : {"GameManager", "PlayerDataManager", "BankDataBase", "AdsMediationManager"})
    EXPECT_NE(engine().Find(kept), nullptr) << kept << " is kept across the scene load";
  StepSeconds(30);
  // Copied before Home, since the controller it is read from is gone once the menu is back.
  const float timeOfDay = GameController::instance->gameData->currentTime;

  ASSERT_TRUE(press("Home"));
  ASSERT_TRUE(StepUntil([&] { return engine().activeSceneIndex() == 0 && MainMenu::instance; }, 10 * 60));
  EXPECT_EQ(GameController::instance, nullptr);
  EXPECT_TRUE(MissingOrUnreadableRecords().empty());
  Step(2);
  EXPECT_EQ(engine().FindObjectsOfType<GameManager>().size(), 1u) << "the menu's new copy went";

  Run("wait-for Play\n");  // the loading panel lifts once the menu is up
  ASSERT_TRUE(press("Play"));
  StepUntilStarted();
  const GameController& gc = *GameController::instance;
  EXPECT_EQ(gc.firebaseQuarter, 0);
  EXPECT_GE(gc.gameData->currentTime, timeOfDay) << "the day goes on from the saved record";
  EXPECT_EQ(gc.savingActions.Count(), 13u) << "each visit starts a new list";
}

// The app itself, headless, driven by a script: Play, 200 s of play, Home, quit.
TEST_F(GameSceneTest, HeadlessAppPlayingTwoHundredSecondsAndGoingHomeLeavesEveryRecord) {
  const std::string script = data_.File("play.txt");
  // The unnamed stream closes at the end of this statement, so the whole script is on disk before
  // the app opens it.
  std::ofstream(script) << "wait 1\npress Close\npress Play\nwait 200\npress Home\nwait 4\nquit\n";
  const std::string command = std::string(LARKFIELD_APP) + " --headless --data-dir " + data_.path() + " --script " +
                              script + " 2>" + data_.File("log.txt");
  ASSERT_EQ(testing_support::RunApp(command), 0) << command;
  EXPECT_TRUE(MissingOrUnreadableRecords().empty());
}
