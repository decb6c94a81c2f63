// The script driver: parsing errors with line numbers, timing of waits, presses and taps.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/files.h"
#include "engine/core/pressable.h"
#include "engine/core/script_runner.h"
#include "engine/input/input_system.h"
#include "support/engine_test.h"

using engine::ScriptRunner;
using testing_support::EngineTest;

namespace {

struct FakeButton : engine::Behaviour, engine::Pressable {
  bool interactable = true;
  int presses = 0;
  bool IsInteractable() const override { return interactable; }
  void Press() override { ++presses; }
};

class ScriptRunnerTest : public EngineTest {
 protected:
  // Ticks and steps like the app's loop until the script ends; returns the final status.
  ScriptRunner::Status Run(ScriptRunner& script, int maxFrames = 100000) {
    for (int i = 0; i < maxFrames; ++i) {
      auto status = script.Tick(engine());
      if (status != ScriptRunner::Status::Running) return status;
      Step();
    }
    return ScriptRunner::Status::Running;
  }
  struct LineError {
    const char* line;
    const char* error;
  };
  // Each line parses, then fails when it runs with exactly that error.
  void ExpectRunErrors(std::initializer_list<LineError> cases) {
    for (const auto& c : cases) {
      ScriptRunner script;
      ASSERT_TRUE(script.Parse(c.line, "s"));
      EXPECT_EQ(Run(script), ScriptRunner::Status::Failed);
      EXPECT_EQ(script.error(), c.error);
    }
  }
};

TEST_F(ScriptRunnerTest, ParseErrorsNameTheLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"frames 2\njump\n", "s:2: jump: unknown command 'jump'"},
      {"# comment\n\nwait soon\n", "s:3: wait: expected seconds, got 'soon'"},
      {"wait -1\n", "s:1: wait: expected seconds, got '-1'"},
      {"frames 1.5\n", "s:1: frames: expected a frame count, got '1.5'"},
      {"press\n", "s:1: press: wrong number of arguments"},
      {"quit now\n", "s:1: quit: wrong number of arguments"},
      // A subnormal wait once aborted the game when it ran; infinite and undefined waits never end.
      {"wait 4e-320\n", "s:1: wait: expected seconds, got '4e-320'"},
      {"wait inf\n", "s:1: wait: expected seconds, got 'inf'"},
      {"wait nan\n", "s:1: wait: expected seconds, got 'nan'"},
      {"wait 1e999\n", "s:1: wait: expected seconds, got '1e999'"},
      {"frames 99999999999999999999\n", "s:1: frames: expected a frame count, got '99999999999999999999'"},
      {"key\n", "s:1: key: wrong number of arguments"},
      {"key Jump\n", "s:1: key: unknown key 'Jump'"},
      {"key W soon\n", "s:1: key: expected seconds, got 'soon'"},
      {"key W 1 2\n", "s:1: key: wrong number of arguments"},
      {"walk-to\n", "s:1: walk-to: wrong number of arguments"},
      {"walk-to Door 0\n", "s:1: walk-to: expected a time-out in seconds, got '0'"},
      {"swipe\n", "s:1: swipe: wrong number of arguments"},
      {"swipe 0\n", "s:1: swipe: expected seconds, got '0'"},
      {"swipe left\n", "s:1: swipe: expected seconds, got 'left'"},
      {"look-at\n", "s:1: look-at: wrong number of arguments"},
      {"touch\n", "s:1: touch: wrong number of arguments"},
  };
  for (const auto& c : cases) {
    ScriptRunner script;
    EXPECT_FALSE(script.Parse(c.text, "s"));
    EXPECT_EQ(script.error(), c.error);
  }
}

TEST_F(ScriptRunnerTest, WaitsCountRealTimeAndFramesCountFrames) {
  ScriptRunner script;
  ASSERT_TRUE(script.Parse("wait 1\nframes 30\n"));
  engine().time().SetTimeScale(0);  // real time goes on
  EXPECT_EQ(Run(script), ScriptRunner::Status::Done);
  EXPECT_EQ(engine().time().frameCount(), 60 + 30);
}

TEST_F(ScriptRunnerTest, PressNeedsAnActiveInteractableButton) {
  auto* play = engine().CreateObject("Play Button")->AddComponent<FakeButton>();
  auto* locked = engine().CreateObject("Locked")->AddComponent<FakeButton>();
  locked->interactable = false;
  engine().CreateObject("Plain");
  engine().CreateObject("Hidden")->SetActive(false);

  ScriptRunner ok;
  ASSERT_TRUE(ok.Parse("press Play Button\npress Play Button\nquit\npress Play Button\n"));
  EXPECT_EQ(Run(ok), ScriptRunner::Status::Quit);
  EXPECT_EQ(play->presses, 2) << "nothing runs after quit";

  ExpectRunErrors({
      {"press Missing", "s:1: press: no active object named 'Missing'"},
      {"press Hidden", "s:1: press: no active object named 'Hidden'"},
      {"press Plain", "s:1: press: 'Plain' is not a button"},
      {"press Locked", "s:1: press: 'Locked' is not interactable"},
      {"tap Plain", "s:1: tap: nothing in this scene handles interaction"},
  });
  EXPECT_EQ(locked->presses, 0);
}

TEST_F(ScriptRunnerTest, TapGoesToTheInteractionHandler) {
  engine().CreateObject("Safe");
  std::string tapped;
  ScriptRunner::SetTapHandler([&](engine::GameObject& target) {
    tapped = target.name;
    return std::string();
  });
  ScriptRunner script;
  ASSERT_TRUE(script.Parse("tap Safe\n"));
  EXPECT_EQ(Run(script), ScriptRunner::Status::Done);
  ScriptRunner::SetTapHandler(nullptr);
  EXPECT_EQ(tapped, "Safe");
}

TEST_F(ScriptRunnerTest, KeyHoldsForItsSecondsOrOneFrame) {
  auto& input = engine::InputSystem::Of(engine());
  ScriptRunner script;
  ASSERT_TRUE(script.Parse("key W 0.5\nkey E\n"));
  int heldW = 0, heldE = 0, downE = 0;
  for (int i = 0; i < 200 && script.Tick(engine()) == ScriptRunner::Status::Running; ++i) {
    Step();
    heldW += input.GetKey(engine::Key::W);
    heldE += input.GetKey(engine::Key::E);
    downE += input.GetKeyDown(engine::Key::E);
  }
  Step();
  EXPECT_EQ(heldW, 30) << "half a second at 60 frames a second";
  EXPECT_EQ(heldE, 1);
  EXPECT_EQ(downE, 1);
  EXPECT_FALSE(input.GetKey(engine::Key::E)) << "released at the end";
}

TEST_F(ScriptRunnerTest, PlayerCommandsNeedAPlayerAndATarget) {
  engine().CreateObject("Sign");
  ExpectRunErrors({
      {"look-at Sign", "s:1: look-at: there is no player in this scene"},
      {"walk-to Sign", "s:1: walk-to: there is no player in this scene"},
      {"swipe 1", "s:1: swipe: there is no player in this scene"},
      {"look-at Nowhere", "s:1: look-at: no active object named 'Nowhere'"},
      {"touch Nowhere", "s:1: touch: no active object named 'Nowhere'"},
      {"touch Sign", "s:1: touch: no camera draws the scene"},
  });
}

// The app itself: exit status 2 and the line for a bad script; 0 for a good run.
TEST(AppTest, HeadlessRunsAndReportsScriptErrors) {
  testing_support::TempDir dir;
  dir.Write("good.txt", "frames 5\nwait 0.5\npause-app\nresume-app\nquit\n");
  dir.Write("bad.txt", "frames 1\nfly away\n");
  dir.Write("missing.txt", "press Nowhere\n");
  const std::string app = LARKFIELD_APP;
  const std::string common = " --headless --data-dir " + dir.File("data") + " --script ";
  auto run = [&](const std::string& script) {
    const int status = std::system((app + common + dir.File(script) + " 2>" + dir.File("log")).c_str());
    return WEXITSTATUS(status);
  };
  EXPECT_EQ(run("good.txt"), 0);
  EXPECT_EQ(run("bad.txt"), 2);
  EXPECT_NE(engine::files::ReadAll(dir.File("log")).value_or("").find("bad.txt:2: fly: unknown command"), std::string::npos);
  EXPECT_EQ(run("missing.txt"), 2);
  EXPECT_NE(engine::files::ReadAll(dir.File("log")).value_or("").find("missing.txt:1: press: no active object"),
            std::string::npos);
}

TEST(AppTest, BadOptionsAndAFolderAsScriptExitWithStatus2AndSayWhy) {
  testing_support::TempDir dir;
  dir.Write("folder/x.txt", "quit\n");
  const std::string app = LARKFIELD_APP;
  const struct {
    std::string args;
    const char* says;
  } cases[] = {
      {"--script " + dir.File("folder"), "is a folder, not a script"},
      {"--frames 99999999999999999999", "--frames: expected a frame count"},
      {"--frames -3", "--frames: expected a frame count"},
      {"--seed -1", "--seed: expected a whole number"},
      {"--seed", "--seed: needs a value"},
      {"--fly", "unknown option '--fly'"},
  };
  for (const auto& c : cases) {
    const std::string command = app + " --headless --data-dir " + dir.File("data") + " " + c.args + " 2>" + dir.File("log");
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 2) << c.args;
    EXPECT_NE(engine::files::ReadAll(dir.File("log")).value_or("").find(c.says), std::string::npos) << c.args;
  }
}

}  // namespace
