// A new player's first run: the menu shows the starting cash, Play shows "Please Wait..." while
// the game scene loads, and the game's HUD shows cash, Blitz, level, XP and the clock.
#include <gtest/gtest.h>

#include "core/game_controller.h"
#include "core/game_manager.h"
#include "core/main_menu.h"
#include "engine/core/engine.h"
#include "engine/core/pressable.h"
#include "engine/ui/text.h"
#include "support/game_scene_test.h"
#include "ui/ui_controller.h"

using namespace game;

using testing_support::GameSceneTest;

namespace {
// What the authored text element of that name shows.
std::string Shown(engine::Engine& engine, const char* name) {
  engine::GameObject* object = engine.Find(name);
  return object && object->GetComponent<engine::Text>() ? object->GetComponent<engine::Text>()->text.get() : "<none>";
}
}  // namespace

TEST_F(GameSceneTest, NewPlayerSeesTheStartingCashPressesPlayAndReachesTheGame) {
  BootMenu();
  // The menu writes the sign after the number, while the HUD further down writes it before:
  // "7200$" here, "$7200" there.
  EXPECT_EQ(MainMenu::instance->CashText.text, "7200$");
  EXPECT_EQ(Shown(engine(), "CashText"), "7200$");
  EXPECT_NE(engine().Find("QualityPanel"), nullptr) << "the first-run quality panel is up";
  ASSERT_TRUE(FingerPress(*MainMenu::instance->qualityCloseButton->gameObject()));
  // A null result from Find is how the test sees that a panel is gone; the loading panel is
  // checked the same way at the end.
  EXPECT_EQ(engine().Find("QualityPanel"), nullptr);

  engine::GameObject* play = engine().Find("Play");
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(FingerPress(*play));
  // Read straight after the press with no step in between, because StepUntilStarted below runs on
  // until the panel has been lifted.
  EXPECT_TRUE(GameManager::instance->loadingPanelActive);
  EXPECT_EQ(GameManager::instance->loadingText, "Please Wait...");
  EXPECT_EQ(Shown(engine(), "LoadingText"), "Please Wait...");
  // Only the latest event is compared, so another one sent after OnPlay during the press would
  // fail this.
  EXPECT_EQ(GameManager::instance->sentEvents.back(), "OnPlay");

  StepUntilStarted();
  EXPECT_EQ(engine().activeSceneIndex(), 1);
  EXPECT_FALSE(GameManager::instance->loadingPanelActive);
  // The clock text is compared after this wait, so a longer one may need a different expected
  // time.
  StepSeconds(1.5);
  const UIController& hud = *UIController::instance;
  EXPECT_EQ(hud.counters.CashText.text, "$7200");
  EXPECT_EQ(hud.counters.BlitzText.text, "100");
  EXPECT_EQ(hud.counters.motelLevelText.text, "BANK LEVEL 1");
  EXPECT_EQ(hud.counters.XPText.text, "0/400");
  EXPECT_EQ(hud.counters.timeDisplay.text, "12:01 AM");
  EXPECT_EQ(hud.counters.dayDisplay.text, "Tuesday");
  // The same six values again, this time read from the elements found by name, so a right value in
  // the controller that never reaches its element is caught. The names can differ: motelLevelText
  // is checked through LevelText.
  const std::pair<const char*, const char*> shown[] = {
      {"CashText", "$7200"}, {"BlitzText", "100"}, {"LevelText", "BANK LEVEL 1"},
      {"XPText", "0/400"},   {"Time", "12:01 AM"}, {"Day", "Tuesday"}};
  for (auto [element, text] : shown) EXPECT_EQ(Shown(engine(), element), text) << element;
  EXPECT_EQ(engine().Find("LoadingPanel"), nullptr) << "hidden once play starts";
}
