// The game scene's save actions: the timed save's batches and badge, saving on pause, Home's
// wait for the save, and failing actions that must not stop a save run.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "core/game_manager.h"
#include "engine/core/background_writer.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "support/game_scene_test.h"
#include "support/saved_records.h"
#include "ui/ui_controller.h"

using namespace game;

using testing_support::DrawnText;
using testing_support::GameSceneTest;
using testing_support::kGameSceneRecordKeys;

namespace {
// The UI keeps the badge type as an int, so the enum values are converted once here for the
// comparisons.
constexpr int kInProgress = static_cast<int>(GameController::SavingMsgType::InProgress);
constexpr int kCompleted = static_cast<int>(GameController::SavingMsgType::Completed);

// Starts each test in a running game with no record files on disk, so any file found later was
// written by the save under test. Tests drive the controller's save actions directly or through
// pause, Home and quit, then look at the files, the badge and the saving flag.
class SavingTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    StartGame();
    RemoveRecordFiles();
  }
  // The write hook is removed before the base fixture tears down, so a simulated disk failure
  // cannot reach its work or a later test.
  void TearDown() override {
    engine::files::SetWriteFaultForTesting(nullptr);
    GameSceneTest::TearDown();
  }
  GameController& controller() { return *GameController::instance; }
  // Keeps the order of kGameSceneRecordKeys, so the result equals that list only when every file
  // exists. It looks at presence alone; MissingOrUnreadableRecords covers the content.
  std::vector<std::string> WrittenKeys() const {
    std::vector<std::string> keys;
    for (const auto& key : kGameSceneRecordKeys)
      if (std::filesystem::exists(RecordPath(key))) keys.push_back(key);
    return keys;
  }
  // A save action that counts its runs.
  int* AddCountingAction() {
    // The saving action holds a raw pointer to the count. Each int has its own allocation, so that
    // pointer stays valid when the vector grows, and the fixture keeps it alive after the test
    // body ends.
    counters_.push_back(std::make_unique<int>(0));
    int* runs = counters_.back().get();
    controller().AddSavingAction([runs] {
      ++*runs;
      return true;
    });
    return runs;
  }

 private:
  std::vector<std::unique_ptr<int>> counters_;
};
}  // namespace

// Every record of a save is taken at one moment: none holds the play of a later frame.
TEST_F(SavingTest, TimedSaveWritesEveryRecordAtOnceThenShowsTheBadgeAndEnds) {
  // The scene registers 13 actions of its own, so the first one a test adds is number 14 in the
  // log.
  ASSERT_EQ(controller().savingActions.Count(), 13u);
  controller().SaveData(false);
  EXPECT_TRUE(controller().IsSavingInProgress());
  const UIController& ui = *UIController::instance;
  EXPECT_TRUE(ui.counters.savingNotification.shown);
  EXPECT_EQ(DrawnText(engine(), ui.counters.savingNotificationText), "Saving Progress!");
  EXPECT_EQ(ui.counters.savingNotificationType, kInProgress);
  EXPECT_EQ(WrittenKeys(), kGameSceneRecordKeys);
  EXPECT_TRUE(MissingOrUnreadableRecords().empty());

  // A marker value: finding exactly 7 after 0.55 s shows that the timer neither advanced nor was
  // reset during the save.
  controller().autoSaveTimer = 7;
  StepSeconds(0.55);
  EXPECT_EQ(DrawnText(engine(), ui.counters.savingNotificationText), "Progress Saved!");
  EXPECT_EQ(ui.counters.savingNotificationType, kCompleted);
  EXPECT_TRUE(ui.counters.savingNotification.shown);
  EXPECT_TRUE(controller().IsSavingInProgress());
  EXPECT_EQ(controller().autoSaveTimer, 7) << "the automatic save waits while a timed save runs";
  // This makes 2.55 s in all. The timer restarts from 0 when the save ends, so a value below 0.05
  // also shows that the save lasted nearly that whole time.
  StepSeconds(2);
  EXPECT_FALSE(ui.counters.savingNotification.shown);
  EXPECT_FALSE(controller().IsSavingInProgress());
  EXPECT_LT(controller().autoSaveTimer, 0.05f) << "the automatic save counts again from 0";
}

TEST_F(SavingTest, BadgeWaitsRunInRealTimeWhilePaused) {
  // With a time scale of 0 scaled time stands still, so badge waits measured in it would never
  // end. The 2.6 s below are just over the length of a timed save.
  engine().time().SetTimeScale(0);
  controller().SaveData(false);
  StepSeconds(2.6);
  EXPECT_FALSE(controller().IsSavingInProgress());
  EXPECT_FALSE(UIController::instance->counters.savingNotification.shown);
}

TEST_F(SavingTest, ASaveDuringASaveDoesNotStartAnother) {
  int* runs = AddCountingAction();
  controller().SaveData(false);
  controller().SaveData(false);
  StepSeconds(1);
  // One second in, the badge already reports completion but the save still counts as in progress,
  // so this call must be ignored like the one before it.
  controller().SaveData(false);
  StepSeconds(2);
  EXPECT_EQ(*runs, 1);
  EXPECT_FALSE(controller().IsSavingInProgress());
}

TEST_F(SavingTest, HomeDuringATimedSaveWaitsForItThenLoadsTheMenu) {
  int* runs = AddCountingAction();
  controller().SaveData(false);
  Step(2);
  // Taken before Home is pressed, so the later Done check is about the writes queued by then and
  // not about anything queued afterwards.
  const engine::BackgroundWriter::Ticket written = engine::BackgroundWriter::LastTicket();
  UIController::instance->OnPressHome();
  EXPECT_EQ(GameManager::instance->loadingText, "Saving Progress...");
  ASSERT_TRUE(StepUntil([&] { return !GameController::instance->IsSavingInProgress(); }));
  EXPECT_EQ(engine().activeSceneIndex(), 1) << "the menu loads only after the save";
  ASSERT_TRUE(StepUntil([&] { return engine().activeSceneIndex() == 0; }, 30));
  EXPECT_TRUE(engine::BackgroundWriter::Done(written)) << "the records were on disk before the menu loaded";
  // Home waits for the save already running and does not run the actions a second time.
  EXPECT_EQ(*runs, 1);
  EXPECT_TRUE(MissingOrUnreadableRecords().empty());
}

TEST_F(SavingTest, PauseWritesEveryRecordInOneFrameWithoutTheBadge) {
  // No Step follows, so everything checked below has to happen inside this call.
  engine().ApplicationPause(true);
  EXPECT_TRUE(engine::BackgroundWriter::Done(engine::BackgroundWriter::LastTicket())) << "pause waits for the disk";
  EXPECT_TRUE(MissingOrUnreadableRecords().empty());
  EXPECT_FALSE(controller().IsSavingInProgress());
  EXPECT_FALSE(UIController::instance->counters.savingNotification.shown);
}

TEST_F(SavingTest, PauseDuringATimedSaveWritesEverythingAndTheTimedSaveStillEnds) {
  int* runs = AddCountingAction();
  controller().SaveData(false);
  // Deletes what the timed save wrote, so the records found after the pause are the ones the pause
  // wrote.
  RemoveRecordFiles();
  engine().ApplicationPause(true);
  EXPECT_TRUE(MissingOrUnreadableRecords().empty());
  // One run belongs to the timed save and one to the pause. The count must still be 2 once the
  // timed save has ended.
  EXPECT_EQ(*runs, 2);
  StepSeconds(2.6);
  EXPECT_EQ(*runs, 2) << "the timed save took its records when it began";
  EXPECT_FALSE(controller().IsSavingInProgress());
}

TEST_F(SavingTest, FailingActionsAreLoggedAndTheOthersStillRun) {
  engine::LogCapture log;
  controller().AddSavingAction([]() -> bool { throw std::runtime_error("disk on fire"); });
  controller().AddSavingAction([] { return false; });
  // Added last, as action 16, so its count rises only if the run carries on past both the throwing
  // action 14 and the failing action 15.
  int* runs = AddCountingAction();

  // With true the actions run within the call, so the count is checked without a Step. The call
  // with false further down repeats the check for the timed save.
  controller().SaveData(true);
  EXPECT_EQ(*runs, 1);
  EXPECT_TRUE(log.Contains("Save action 14 threw: disk on fire"));
  EXPECT_TRUE(log.Contains("Save action 15 did not save"));

  controller().SaveData(false);
  StepSeconds(2.6);
  EXPECT_EQ(*runs, 2);
  EXPECT_FALSE(controller().IsSavingInProgress());
}

TEST_F(SavingTest, AFullDiskNeverLeavesTheSaveRunningSoHomeStillWorks) {
  engine::LogCapture log;
  // Returning true makes a write fail at the stage named, so here each write already fails at its
  // first stage.
  engine::files::SetWriteFaultForTesting([](std::string_view) { return true; });
  controller().SaveData(false);
  StepSeconds(0.6);
  const UIController& ui = *UIController::instance;
  EXPECT_EQ(DrawnText(engine(), ui.counters.savingNotificationText), "Progress Not Saved!") << "the player is told";
  EXPECT_EQ(ui.counters.savingNotificationType, static_cast<int>(GameController::SavingMsgType::NotSaved));
  StepSeconds(2);
  EXPECT_FALSE(controller().IsSavingInProgress());
  EXPECT_GE(log.Count("Could not write " + RecordPath(GameData::kKey)), 1) << "the first file of the set";

  // The fault is still in place, so the menu has to load although nothing can be written.
  UIController::instance->OnPressHome();
  ASSERT_TRUE(StepUntil([&] { return engine().activeSceneIndex() == 0; }, 5 * 60));
}

// Uses the base fixture because SavingTest would already have started the game. Five steps after
// entering, the data is not yet initialized; the ASSERT guards that premise, without which the
// missing game record would prove nothing.
TEST_F(GameSceneTest, PauseDuringStartUpSavesThePlayerRecordButNotTheGameRecord) {
  BootMenu();
  EnterGame();
  Step(5);
  ASSERT_FALSE(GameController::instance->isDataInitialized);
  RemoveRecordFiles();
  engine().ApplicationPause(true);
  EXPECT_TRUE(std::filesystem::exists(RecordPath(PlayerData::kKey)));
  EXPECT_FALSE(std::filesystem::exists(RecordPath(GameData::kKey)));
}

TEST_F(SavingTest, ATimedSaveCutShortStillClearsTheSavingFlag) {
  controller().SaveData(false);
  ASSERT_TRUE(controller().IsSavingInProgress());
  // The routine is cut off during its waits and never reaches its normal end, so the flag has to
  // be cleared by another path.
  controller().gameObject()->SetActive(false);  // ends the controller's routines
  Step();
  EXPECT_FALSE(controller().IsSavingInProgress());
}

// The writer's disk stalls (the hook blocks its flush): a frame still takes no time, pause gives
// up after its bound with a log line, and quitting waits until the write is done.
TEST_F(SavingTest, AStalledDiskHoldsNeitherFramesNorPauseButQuitWaitsForIt) {
  // Atomic because the hook reads it on the writer's thread while another thread clears it.
  std::atomic<bool> stalled{true};
  // Returning false lets the write go on, so it is delayed and not failed. The flag is captured by
  // reference, so the hook must be removed before this test returns.
  engine::files::SetWriteFaultForTesting([&](std::string_view stage) {
    while (stage == "flush" && stalled) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return false;
  });
  // The bound is static and shared by all tests: std::exchange sets 50 ms and hands back the old
  // value, which is restored after the pause.
  const auto bound = std::exchange(engine::Engine::pauseWriteBound, std::chrono::milliseconds(50));
  engine::LogCapture log;
  controller().SaveData(false);
  Step(3);  // every batch was queued while the disk stalls
  const auto before = std::chrono::steady_clock::now();
  engine().ApplicationPause(true);
  // Pause must have waited its full 50 ms. The log line and the unfinished ticket then show that
  // it gave up and did not see the write through.
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(50));
  EXPECT_TRUE(log.Contains("Saving on pause took longer than 50 ms"));
  EXPECT_FALSE(engine::BackgroundWriter::Done(engine::BackgroundWriter::LastTicket()));
  engine::Engine::pauseWriteBound = bound;

  // ApplicationQuit blocks this thread until the write is done, so the stall has to be lifted from
  // another one; otherwise the test would hang.
  std::thread unstall([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    stalled = false;
  });
  engine().ApplicationQuit();
  EXPECT_TRUE(engine::BackgroundWriter::Done(engine::BackgroundWriter::LastTicket()));
  // A std::thread still joinable when destroyed ends the program, and this one also refers to the
  // local flag.
  unstall.join();
  engine::files::SetWriteFaultForTesting(nullptr);
  EXPECT_TRUE(MissingOrUnreadableRecords().empty());
}
