// BankSceneTest: the real game scene with a new player, plus the taps and HUD lines the bank's
// tests read.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "bank/bank_manager.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/core/script_runner.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "support/game_scene_test.h"
#include "ui/bank_reception_ui.h"
#include "ui/hud_counters.h"
#include "ui/hud_messages.h"
#include "ui/hud_office_computer.h"
#include "ui/hud_shop.h"
#include "ui/hud_tools.h"

namespace testing_support {

// The HUD's parts the bank's tests read and press through, without the whole hub.
struct HudParts {
  game::HudMessages& messages;
  game::HudCounters& counters;
  game::HudTools& tools;
  game::HudShop& shop;
  game::HudOfficeComputer& officeComputer;
};

class BankSceneTest : public GameSceneTest {
 protected:
  game::BankManager& Bank() { return *game::BankManager::instance; }
  game::BankManager::BankSavableData& Record() { return *Bank().bankSaveableData; }
  game::PlayerData& Player() { return *game::CurrentPlayer(); }
  HudParts Hud() {
    return {*game::HudMessages::instance, *game::HudCounters::instance, *game::HudTools::instance,
            *game::HudShop::instance, *game::HudOfficeComputer::instance};
  }
  const std::string& Message() { return Hud().messages.instructionsText.text; }
  const std::string& Popup() { return Hud().messages.notificationPopupPanel.text; }
  const std::string& ProgressLine() { return Hud().counters.gameProgressContainer.text; }
  int Events(const std::string& name) {
    int n = 0;
    for (const auto& e : game::GameManager::instance->sentEvents) n += e == name;
    return n;
  }
  // A set-up tap on the named object from wherever the player stands (the runner's "setup-tap": the
  // object becomes the hovered one, then the interact button). Empty on success, else the error.
  std::string Tap(const std::string& name) {
    engine::ScriptRunner script;
    if (!script.Parse("setup-tap " + name + "\n")) return script.error();
    while (script.Tick(engine()) == engine::ScriptRunner::Status::Running) Step();
    return script.error();
  }
  // Lets a showing popup run out, so the next one is not ignored.
  void ClearPopup() { StepSeconds(2.2); }
  // The seat at a counter taken as a player takes it: up behind the desk, a tap on its computer.
  void TakeCounterSeat(int counter, double settleSeconds = 2);
  // A counter overlay button pressed where a player sees it.
  void PressCounterButton(const engine::Ref<engine::Button>& button) {
    ASSERT_TRUE(button);
    ASSERT_TRUE(FingerPress(*button->gameObject()));
  }
  // A bank bought by the player at the sign.
  void BuyBank() {
    Player().playerCash = Bank().bankProperties.bankPrice;
    ASSERT_EQ(Tap("BankSign"), "");
    ASSERT_TRUE(Record().isBankPurchased);
  }
};

}  // namespace testing_support
