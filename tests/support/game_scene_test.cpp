// GameSceneTest: booting the real scenes and checking the saved records.
#include "support/game_scene_test.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/game_controller.h"
#include "engine/core/script_runner_player.h"
#include "engine/character/kinematic_character_motor.h"
#include "engine/core/prefs.h"
#include "engine/core/script_runner.h"
#include "core/game_manager.h"
#include "core/main_menu.h"
#include "core/online_services_seam.h"
#include "core/serialization_manager.h"
#include "engine/core/background_writer.h"
#include "support/saved_records.h"
#include "premises/purchased_items_data.h"
#include "staff/emplayees_save_data.h"
#include "staff/theif_manager.h"
#include "ui/tutorial_savable.h"
#include "engine/input/input_system.h"
#include "support/screen_ui.h"

using namespace game;

namespace testing_support {

// Built once at start-up from the list in saved_records.h, so a record type added there is also
// covered here.
const std::vector<std::string> kGameSceneRecordKeys = [] {
  std::vector<std::string> keys;
  ForEachSavedRecord([&]<class R>() { keys.emplace_back(R::kKey); });
  return keys;
}();

std::string DrawnText(engine::Engine& engine, const game::UiLabel& label) {
  // A label without a panel counts as shown as far as the panel goes; only a panel that is set and
  // inactive hides the text.
  if (!label.label || (label.panel && !label.panel->activeInHierarchy())) return {};
  return DrawnText(engine, *label.label);
}

void GameSceneTest::SeedFinishedTutorial() {
  std::ifstream in(std::string(LARKFIELD_SOURCE_DIR) + "/assets/tutorial/tutorial_areas.json");
  const nlohmann::json content = nlohmann::json::parse(in);
  TutorialSavable record;
  for (const auto& area : content["tutorialAreas"]) {
    TutorialSavableArea done;
    // The const `operator[]` needs the key to exist, so this spelling must match the one in the
    // JSON file.
    done.areaId = area["areadId"].get<std::string>();
    done.isTutorialCompleted = true;
    done.canShowAreaTutorial = true;
    for (const auto& task : area["tutorialTasks"]) done.taskIds.push_back(task["taskId"].get<std::string>());
    record.areas.push_back(done);
  }
  ASSERT_TRUE(SerializationManager::Save(record, TutorialSavable::kKey));
  // Such a player has long seen the first robbery's explanation, which would stop a scripted day.
  engine::Prefs::SetInt(TheifManager::kIntroPref, 1);
  engine::Prefs::Save();
}

void GameSceneTest::SetUp() {
  EngineTest::SetUp();
  // The counter is static and outlives the engine, so a fresh engine alone would not clear it.
  OnlineServicesSeam::droneDeliveriesStarted = 0;
}

void GameSceneTest::BootMenu() {
  ASSERT_TRUE(engine().LoadSceneNow(0));
  // The manager may not exist in the first frames, hence the null check. Loaded data is not
  // enough: the loading panel must be down too.
  ASSERT_TRUE(StepUntil([] {
    const GameManager* gm = GameManager::instance;
    return gm && gm->isDataLoaded && !gm->loadingPanelActive;
  }));
}

void GameSceneTest::EnterGame() {
  // An ASSERT leaves only the function it stands in, so a test calling this carries on after a
  // failure unless it checks for one.
  ASSERT_NE(MainMenu::instance, nullptr);
  MainMenu::instance->OnPressPlay();
  ASSERT_TRUE(StepUntil([this] { return engine().activeSceneIndex() == 1 && GameController::instance; }));
}

void GameSceneTest::StepUntilStarted() {
  ASSERT_TRUE(StepUntil([] { return GameController::instance && GameController::instance->gameStarted; }));
}

void GameSceneTest::MovePlayerTo(engine::Vec3 feet) {
  engine::GameObject* body = engine().Find("PlayerBody");
  ASSERT_NE(body, nullptr);
  auto* motor = body->GetComponent<engine::KinematicCharacterMotor>();
  ASSERT_NE(motor, nullptr);
  motor->SetPosition(feet);
  // The identity rotation, which looks along +z.
  motor->SetRotation(engine::Quat{1, 0, 0, 0});
  Step(2);
}

void GameSceneTest::Run(const std::string& text) {
  engine::ScriptRunner script;
  // A script that does not parse fails here with the parser's error, before any frame runs.
  ASSERT_TRUE(script.Parse(text)) << script.error();
  engine::ScriptRunner::Status status;
  while ((status = script.Tick(engine())) == engine::ScriptRunner::Status::Running) Step();
  ASSERT_EQ(status, engine::ScriptRunner::Status::Done) << script.error();
}

void GameSceneTest::DismissLevelUp() {
  const std::string decline = "HUDCanvas/LevelUpPanel/Window/NoThanks";
  // With no panel up there is nothing to dismiss, and no frame is stepped.
  if (!engine::script_actions::FindTarget(engine(), "HUDCanvas/LevelUpPanel")) return;
  // The panel can be up before its button is, so the press waits for the button.
  ASSERT_TRUE(StepUntil([&] { return engine::script_actions::FindTarget(engine(), decline) != nullptr; }));
  Run("press " + decline + "\nframes 2\n");
}

void GameSceneTest::TouchUi(const std::string& name) {
  engine::GameObject* element = engine::script_actions::FindTarget(engine(), name);
  ASSERT_TRUE(element) << name << " is not shown";
  ASSERT_TRUE(FingerPress(*element));
}

bool GameSceneTest::StepUntil(const std::function<bool()>& done, int maxFrames) {
  // The condition is tested before each frame, so one that already holds costs none. With
  // `maxFrames` 3 it is tested after 0, 1 and 2 frames.
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Step();
  }
  // This failure does not stop the test by itself; callers wrap the result in ASSERT_TRUE to stop
  // there.
  ADD_FAILURE() << "condition not reached within " << maxFrames << " frames";
  return false;
}

std::string GameSceneTest::RecordPath(const std::string& key) const {
  // Saves are written in the background, so without the wait a caller could look for a file still
  // in the queue.
  engine::BackgroundWriter::WaitAll();
  return data_.path() + "/Larkfield/" + key + ".meta";
}

void GameSceneTest::RemoveRecordFiles() const {
  // A write still queued could bring the folder back after its removal.
  engine::BackgroundWriter::WaitAll();
  std::error_code ec;
  std::filesystem::remove_all(data_.path() + "/Larkfield", ec);
}

std::vector<std::string> GameSceneTest::MissingOrUnreadableRecords() const {
  std::vector<std::string> bad;
  ForEachSavedRecord([&]<class R>() {
    // The file check comes first, so loading is tried only on a file that exists. Either failure
    // adds the key once.
    if (!std::filesystem::exists(RecordPath(R::kKey)) || !SerializationManager::LoadFile<R>(R::kKey)) bad.emplace_back(R::kKey);
  });
  return bad;
}

}  // namespace testing_support
