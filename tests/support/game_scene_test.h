// GameSceneTest: boots the real menu scene, enters the real game scene and steps until play starts.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/ui_label.h"
#include "engine/core/math.h"
#include "support/engine_test.h"

namespace testing_support {

// The text a label puts on the screen: empty while its text object or its panel is hidden.
std::string DrawnText(engine::Engine& engine, const game::UiLabel& label);

// The record keys the game scene's save actions write.
extern const std::vector<std::string> kGameSceneRecordKeys;

class GameSceneTest : public EngineTest {
 protected:
  // Each test starts with no drone deliveries started.
  void SetUp() override;
  // Loads the menu and steps until its start-up has finished (the player record is loaded).
  void BootMenu();
  // Presses Play and steps until the game scene has been loaded (its start-up has begun).
  void EnterGame();
  // Steps until the game status event has started play.
  void StepUntilStarted();
  void StartGame() {
    BootMenu();
    EnterGame();
    StepUntilStarted();
  }
  // Saves a tutorial record with every authored area done, for runs of a player who finished it.
  static void SeedFinishedTutorial();
  // Puts the player's feet at `feet` without walking there, looking along +z: for tests of what
  // happens inside the bank rather than of getting there.
  void MovePlayerTo(engine::Vec3 feet);
  // Runs a script to its end, ticking it before each frame as the app does; fails the test when it fails.
  void Run(const std::string& text);
  // A person's "No Thanks" on the level-up panel when it is up (it covers the HUD's buttons), once
  // the button shows.
  void DismissLevelUp();
  // A finger down and up at the centre of the UI element `name`, as a person presses it; fails
  // the test when a person could not reach it there (hidden, off the screen, covered).
  void TouchUi(const std::string& name);
  // Steps single frames until `done` holds; fails the test after `maxFrames`.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 60 * 60);

  // Both first wait until the background writer has written everything queued.
  std::string RecordPath(const std::string& key) const;
  void RemoveRecordFiles() const;
  // Keys among kGameSceneRecordKeys with no file, or one that does not read back as its record.
  std::vector<std::string> MissingOrUnreadableRecords() const;
};

}  // namespace testing_support
