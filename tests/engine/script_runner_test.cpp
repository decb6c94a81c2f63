// The script driver: parsing errors with line numbers, timing of waits, presses and taps.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/files.h"
#include "engine/core/pressable.h"
#include "engine/core/script_runner.h"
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

  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"press Missing", "s:1: press: no active object named 'Missing'"},
      {"press Hidden", "s:1: press: no active object named 'Hidden'"},
      {"press Plain", "s:1: press: 'Plain' is not a button"},
      {"press Locked", "s:1: press: 'Locked' is not interactable"},
      {"tap Plain", "s:1: tap: nothing in this scene handles interaction"},
  };
  for (const auto& c : cases) {
    ScriptRunner script;
    ASSERT_TRUE(script.Parse(c.line, "s"));
    EXPECT_EQ(Run(script), ScriptRunner::Status::Failed);
    EXPECT_EQ(script.error(), c.error);
  }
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

}  // namespace
