// The game scene's start-up: its order and loading texts, the game record, the old-save
// conversion, the reopened bank and the camera quality.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bank/bank_locker_manager.h"
#include "bank/bank_manager.h"
#include "bank/loan_manager.h"
#include "bank/manager_room_manager.h"
#include "core/game_controller.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "core/serialization_manager.h"
#include "core/total_spending_calculator.h"
#include "premises/items_saving_manager.h"
#include "staff/departments.h"
#include "staff/emplayees_save_data.h"
#include "staff/employee_manager.h"
#include "staff/theif_manager.h"
#include "store/super_store_manager.h"
#include "support/game_scene_test.h"
#include "ui/game_tutorial_manager.h"
#include "ui/ui_controller.h"

using namespace game;

using testing_support::GameSceneTest;

namespace {

// After each frame, what changed in it: the loading text, then every manager that finished
// initialising (listed in start-up order; changes of one frame share an entry).
class StartUpRecorder {
 public:
  // Poll walks the flags in the order they are registered here, so managers that finish in the
  // same frame are listed in this order, whatever their order within the frame. Moving a line
  // changes the expected timeline.
  StartUpRecorder() {
    auto flag = [this](const char* name, std::function<bool()> done) { flags_.push_back({name, std::move(done), false}); };
    // Each check tests the instance pointer before using it, because polling begins while some
    // managers may not exist yet; a missing manager simply counts as not finished.
    flag("ItemsSavingManager", [] { return ItemsSavingManager::instance && ItemsSavingManager::instance->isDataInitialized; });
    flag("BankManager", [] { return BankManager::instance && BankManager::instance->isDataInitialized; });
    // For the locker manager, having its saveable data is what counts as initialised.
    flag("BankLockerManager", [] { return BankLockerManager::instance && BankLockerManager::instance->lockerSaveableData.has_value(); });
    flag("EmployeeManager", [] { return EmployeeManager::Instance && EmployeeManager::Instance->isDataInitialized; });
    flag("LoanManager", [] { return LoanManager::instance && LoanManager::instance->isDataInitialized; });
    flag("TheifManager", [] { return TheifManager::instance && TheifManager::instance->isInitilized; });
    flag("GameTutorialManager", [] { return GameTutorialManager::instance && GameTutorialManager::instance->isDataInitialized; });
    flag("GameController.isDataInitialized", [] { return GameController::instance && GameController::instance->isDataInitialized; });
    // This one watches the bank's doors, not its data: it turns true when a saved open bank is
    // reopened.
    flag("BankManager.open", [] { return BankManager::instance && BankManager::instance->IsBusinessOpend(); });
    flag("ManagerRoomManager", [] { return ManagerRoomManager::Instance && ManagerRoomManager::Instance->isDataInitialized; });
    flag("SuperStoreManager", [] { return SuperStoreManager::instance && SuperStoreManager::instance->isDataInitialized; });
    flag("gameStarted", [] { return GameController::instance && GameController::instance->gameStarted; });
  }

  // Call once after each frame. Changes made between two calls end up in one entry, so skipping a
  // frame would merge steps that the test wants apart. GameManager must already exist, since its
  // instance is used unchecked.
  void Poll() {
    std::vector<std::string> changes;
    const GameManager& gm = *GameManager::instance;
    // A hidden panel gets a text of its own, so hiding it shows up as a change even if loadingText
    // keeps its last value.
    const std::string text = gm.loadingPanelActive ? gm.loadingText : "(hidden)";
    // The assignment inside the call records the new text and remembers it for the next frame.
    // lastText_ starts empty, so an empty text on the first poll adds nothing.
    if (text != lastText_) changes.push_back("text " + (lastText_ = text));
    for (auto& f : flags_)
      if (!f.seen && f.done()) {
        // A flag is reported once and then stays seen, even if its condition later turns false
        // again.
        f.seen = true;
        changes.push_back(f.name);
      }
    // Frames without a change leave no entry, so the timeline holds the order of the steps but not
    // how many frames passed between them.
    if (!changes.empty()) timeline.push_back(changes);
  }

  std::vector<std::vector<std::string>> timeline;

 private:
  struct Flag {
    std::string name;
    std::function<bool()> done;
    bool seen;
  };
  std::vector<Flag> flags_;
  std::string lastText_;
};

}  // namespace

TEST_F(GameSceneTest, StartUpRunsItsStepsInOrderWithTheirLoadingTextsAndReopensTheBankFirst) {
  BootMenu();
  GameData saved;
  saved.bankOpenStatus = true;
  // The record has to be on disk before the game scene is entered, or start-up would make a new
  // one with the bank closed and the test would prove nothing.
  ASSERT_TRUE(SerializationManager::Save(saved, GameData::kKey));
  EnterGame();

  bool bankOpenAtTheEvent = false;
  // The event can fire in the middle of a frame, while the recorder only sees the state between
  // frames. Sampling the bank inside the handler shows that it was already open at that moment,
  // not merely by the end of the frame.
  auto watchStatus = GameController::instance->changeGameStatus.Subscribe(
      [&](bool) { bankOpenAtTheEvent = BankManager::instance->IsBusinessOpend(); });
  StartUpRecorder recorder;
  // The recorder polls before the condition is tested, so the frame in which gameStarted turns
  // true still gets its entry.
  ASSERT_TRUE(StepUntil([&] {
    recorder.Poll();
    return GameController::instance->gameStarted;
  }));
  // Each inner list is one frame with a change, the text first and then the flags in registration
  // order. The locker data, for example, finishes in the frame that shows its text, while
  // BankManager finishes in a later frame than its own.
  const std::vector<std::vector<std::string>> expected = {
      {"text Please Wait..."},
      {"text Loading Game Data"},
      {"text Loading Purchased Items Data", "ItemsSavingManager"},
      {"text Loading Bank Data"},
      {"BankManager"},
      {"text Loading Bank Locker Data", "BankLockerManager"},
      {"text Loading Employees Data"},
      {"EmployeeManager"},
      {"LoanManager"},
      {"text Setting Up Game"},
      {"text Finalizing Data"},
      {"TheifManager"},
      {"GameTutorialManager", "GameController.isDataInitialized"},
      {"BankManager.open"},
      {"text (hidden)", "ManagerRoomManager", "SuperStoreManager", "gameStarted"}};
  EXPECT_EQ(recorder.timeline, expected);
  EXPECT_TRUE(bankOpenAtTheEvent) << "the saved open bank reopens before play starts";
}

TEST_F(GameSceneTest, FirstStartMakesANewGameRecordAndShowsTheCash) {
  StartGame();
  const GameController& gc = *GameController::instance;
  ASSERT_TRUE(gc.gameData.has_value());
  EXPECT_EQ(gc.gameData->currentDay, 1);
  // The clock may already have run for a few frames when StartGame returns, so the time is only
  // near zero: 0.1 s is six frames at 60 a second.
  EXPECT_LT(gc.gameData->currentTime, 0.1f);
  EXPECT_FALSE(gc.gameData->bankOpenStatus);
  EXPECT_EQ(gc.gameData->bankName, "BANK");
  EXPECT_EQ(gc.gameData->tutorialBuild, 3);
  EXPECT_EQ(UIController::instance->bankNameField.text, "BANK");
  EXPECT_EQ(UIController::instance->counters.CashText.text, "$7200");
  EXPECT_FALSE(UIController::instance->existingUserUpdateRewardPanel.shown);
  EXPECT_FALSE(BankManager::instance->IsBusinessOpend());
}

TEST_F(GameSceneTest, DamagedGameRecordGivesANewOne) {
  BootMenu();
  // Written between the menu and the game scene, so the bad record is in place when start-up reads
  // it.
  data_.Write("Larkfield/_gameData.meta", "not a record");
  EnterGame();
  StepUntilStarted();
  EXPECT_EQ(GameController::instance->gameData->currentDay, 1);
  EXPECT_EQ(GameController::instance->gameData->bankName, "BANK");
}

TEST_F(GameSceneTest, OldVersionPlayerRecordIsConvertedOnceWithItsRefund) {
  struct Case {
    int cash;
    int spent;
    int expectedCash;
    bool refundPanel;
  };
  // With nothing to refund, 300 is raised to 1000 while 4000 stays as it is. With 2500 spent the
  // result is 300 + 2500 = 2800, not 3500, so the raise to 1000 is not added on top of a refund.
  for (const Case& c : {Case{300, 0, 1000, false}, Case{300, 2500, 2800, true}, Case{4000, 0, 4000, false}}) {
    SCOPED_TRACE("cash " + std::to_string(c.cash) + ", spent " + std::to_string(c.spent));
    // Each case needs a fresh engine and an empty record folder; a player record left by the case
    // before could already be marked as converted.
    StartEngine(LARKFIELD_DATA_DIR);
    RemoveRecordFiles();
    BootMenu();
    PlayerData& old = *PlayerDataManager::instance->playerData;
    // State 0 marks the record as not yet converted. Start-up moves it to 1, which keeps the
    // conversion from being repeated.
    old.playerRewardGivenState = 0;
    old.playerCash = c.cash;
    // Any value but zero will do here, so that the reset to 0 can be seen.
    old.playerXP = 55;
    // The refund: one old employee hired for `spent` in cash.
    EmplayeesSaveData staff;
    if (c.spent > 0) staff.savedEmployees.emplace_back();
    // The staff record goes straight to the legacy path in the binary format, because the refund
    // is worked out from old files. The temporary stream closes at the end of the statement, so
    // the file is complete before the scene loads. With nothing spent, the record is still
    // written, with an empty list.
    std::ofstream(SerializationManager::LegacyFilePath(EmplayeesSaveData::kKey), std::ios::binary)
        << SerializationManager::GetBinaryFormatter().Serialize(staff);
    EnterGame();
    // The scene's own departments are replaced after it loads but before start-up is stepped to
    // the refund. One department with one hire priced at `spent` makes the total equal the case's
    // figure.
    Departments department;
    department.avlEmployees.emplace_back().hiringCosts = {{CostType::Cash, static_cast<float>(c.spent)}};
    TotalSpendingCalculator::instance->departments = {department};
    StepUntilStarted();

    // Fetched again instead of going through `old`, so the checks do not depend on the same object
    // surviving the start.
    const PlayerData& now = *PlayerDataManager::instance->playerData;
    EXPECT_EQ(now.playerCash, c.expectedCash);
    EXPECT_EQ(now.playerRewardGivenState, 1);
    EXPECT_EQ(now.playerXP, 0);
    EXPECT_EQ(UIController::instance->existingUserUpdateRewardPanel.shown, c.refundPanel);
    if (c.refundPanel) {
      EXPECT_EQ(UIController::instance->existinUserUpdateRewardText.text, "$2500 REFUNDED");
    }
  }
}

TEST_F(GameSceneTest, CameraQualitySetsFieldOfViewAndFarClip) {
  StartGame();
  GameController& gc = *GameController::instance;
  struct Case {
    int level;
    float fov, far;
  };
  // These must be read before the loop, because UpdateGameQualitySettings overwrites both camera
  // values.
  const float authoredFov = gc.gameMainCamera->fieldOfView;
  const float authoredFar = gc.gameMainCamera->farClipPlane;
  // Level 0 runs first, while the camera still has its authored values: the case shows that the
  // level keeps them, not that it would restore them after another level. Levels 3 and 4 give the
  // same view.
  for (const Case& c : {Case{0, authoredFov, authoredFar}, Case{1, 45, 60}, Case{2, 55, 75}, Case{3, 60, 300},
                        Case{4, 60, 300}}) {
    gc.UpdateGameQualitySettings(c.level);
    EXPECT_EQ(gc.gameMainCamera->fieldOfView, c.fov) << "level " << c.level;
    EXPECT_EQ(gc.gameMainCamera->farClipPlane, c.far) << "level " << c.level;
  }
}
