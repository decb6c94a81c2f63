// A new player's first run: the menu shows the starting cash, Play shows "Please Wait..." while
// the game scene loads, and the game's HUD shows cash, Blitz, level, XP and the clock.
#include <gtest/gtest.h>

#include "core/game_controller.h"
#include "core/game_manager.h"
#include "core/main_menu.h"
#include "engine/core/engine.h"
#include "engine/core/pressable.h"
#include "support/game_scene_test.h"
#include "ui/ui_controller.h"

using namespace game;

using testing_support::GameSceneTest;

TEST_F(GameSceneTest, NewPlayerSeesTheStartingCashPressesPlayAndReachesTheGame) {
  BootMenu();
  EXPECT_EQ(MainMenu::instance->CashText.text, "7200$");

  engine::GameObject* play = engine().Find("Play");
  ASSERT_NE(play, nullptr);
  play->GetComponent<engine::Pressable>()->Press();
  EXPECT_TRUE(GameManager::instance->loadingPanelActive);
  EXPECT_EQ(GameManager::instance->loadingText, "Please Wait...");
  EXPECT_EQ(GameManager::instance->sentEvents.back(), "OnPlay");

  StepUntilStarted();
  EXPECT_EQ(engine().activeSceneIndex(), 1);
  EXPECT_FALSE(GameManager::instance->loadingPanelActive);
  StepSeconds(1.5);
  const UIController& hud = *UIController::instance;
  EXPECT_EQ(hud.CashText.text, "$7200");
  EXPECT_EQ(hud.BlitzText.text, "100");
  EXPECT_EQ(hud.motelLevelText.text, "BANK LEVEL 1");
  EXPECT_EQ(hud.XPText.text, "0/400");
  EXPECT_EQ(hud.timeDisplay.text, "12:01 AM");
  EXPECT_EQ(hud.dayDisplay.text, "Tuesday");
}
