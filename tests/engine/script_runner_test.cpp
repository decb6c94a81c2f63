// The script driver: parsing errors with line numbers, timing of waits, presses and taps.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "engine/core/files.h"
#include "engine/core/script_runner.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dimming_overlay.h"
#include "engine/ui/image.h"
#include "support/engine_test.h"
#include "support/ui_test.h"

using engine::ScriptRunner;
using testing_support::EngineTest;

namespace {

// The base is a parameter so that the same helpers serve plain engine tests and UI tests. Its
// members depend on that parameter, so they need this-> to be found.
template <class Base>
class ScriptFixture : public Base {
 protected:
  // Ticks and steps like the app's loop until the script ends; returns the final status.
  ScriptRunner::Status Run(ScriptRunner& script, int maxFrames = 100000) {
    // The script ticks before the frame is stepped, so its commands act in the frame that follows.
    // The tick that ends the script has no frame after it.
    for (int i = 0; i < maxFrames; ++i) {
      auto status = script.Tick(this->engine());
      if (status != ScriptRunner::Status::Running) return status;
      this->Step();
    }
    // A script that does not end comes back as Running, so the caller's check fails instead of the
    // suite hanging.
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
using ScriptRunnerTest = ScriptFixture<EngineTest>;

class ScriptPressTest : public ScriptFixture<testing_support::UiTest> {
 protected:
  // A 200 x 80 button with an image at (x, y) that counts its clicks.
  engine::Button* Button(const std::string& name, engine::Vec2 at, int& clicks, engine::Transform* parent = nullptr) {
    engine::RectTransform* rt = Element(name, at, {200, 80}, parent);
    // The image gives the button something for hit testing to meet; the panel and the overlay in
    // the tests below get one for the same reason.
    rt->gameObject()->AddComponent<engine::Image>();
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    // The subscription is kept in the fixture, so the click counter stays attached after this
    // helper returns.
    subscriptions_.push_back(button->onClick.Subscribe([&clicks] { ++clicks; }));
    return button;
  }
  std::vector<engine::Subscription> subscriptions_;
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
    // One bad line fails the whole parse, as in the first case, where the line before it is good.
    // No command of such a script runs.
    EXPECT_FALSE(script.Parse(c.text, "s"));
    EXPECT_EQ(script.error(), c.error);
  }
}

TEST_F(ScriptRunnerTest, WaitsCountRealTimeAndFramesCountFrames) {
  ScriptRunner script;
  ASSERT_TRUE(script.Parse("wait 1\nframes 30\n"));
  engine().time().SetTimeScale(0);  // real time goes on
  EXPECT_EQ(Run(script), ScriptRunner::Status::Done);
  // One second is 60 frames at the fixture's step, then 30 more are counted. With time scale zero,
  // a wait on scaled time would not end, and Run would give up with Running.
  EXPECT_EQ(engine().time().frameCount(), 60 + 30);
}

// Presses go through the UI's hit testing like a finger, so they reach only what a person could.
TEST_F(ScriptPressTest, PressReachesOnlyWhatAFingerCould) {
  int plays = 0;
  Button("Play Button", {100, 100}, plays);
  int locked = 0;
  // Each button from here on breaks one condition alone, so its error can come from just one
  // check: not interactable, inactive, off the screen or fully transparent. Plain has an image but
  // no button.
  Button("Locked", {400, 100}, locked)->interactable = false;
  Element("Plain", {700, 100}, {100, 100})->gameObject()->AddComponent<engine::Image>();
  int hidden = 0;
  Button("Hidden", {100, 300}, hidden)->gameObject()->SetActive(false);
  int away = 0;
  Button("Away", {1300, 300}, away);
  int see = 0;
  Button("Ghost", {400, 300}, see)->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;

  ScriptRunner ok;
  // Two presses of one button must make two clicks, so each press has to be let go before the
  // next. The third stands after quit and must not count.
  ASSERT_TRUE(ok.Parse("press Play Button\npress Play Button\nquit\npress Play Button\n"));
  // Quit is a status of its own, apart from Done, which a script gives when it runs out of lines.
  EXPECT_EQ(Run(ok), ScriptRunner::Status::Quit);
  EXPECT_EQ(plays, 2) << "nothing runs after quit";

  ExpectRunErrors({
      {"press Missing", "s:1: press: no active object named 'Missing'"},
      {"press Hidden", "s:1: press: no active object named 'Hidden'"},
      {"press Plain", "s:1: press: 'Plain' is not a button"},
      {"press Locked", "s:1: press: 'Locked' is not interactable"},
      {"press Away", "s:1: press: 'Away' is off the screen"},
      {"press Ghost", "s:1: press: 'Ghost' is hidden (fully transparent)"},
  });
  // Refusing a press must also mean that no click got through, not merely that an error was
  // reported.
  EXPECT_EQ(locked + hidden + away + see, 0);
}

// A panel over the button takes the finger; closing it first lets the press through.
TEST_F(ScriptPressTest, APanelOrTheTutorialOverlayOverAButtonStopsThePress) {
  int plays = 0, closes = 0;
  Button("Play", {100, 100}, plays);
  // Made after Play and large enough to cover it. The press has to report what lies on top instead
  // of clicking the button beneath.
  engine::RectTransform* panel = Element("QualityPanel", {50, 50}, {600, 400});
  panel->gameObject()->AddComponent<engine::Image>();
  // A child of the panel, so it goes away together with the panel once it has been pressed.
  Button("Close", {500, 300}, closes, panel->transform());
  // A second listener on Close beside the click counter. It holds the panel by pointer, and the
  // panel is only deactivated, so it stays valid.
  auto hide = engine().Find("Close")->GetComponent<engine::Button>()->onClick.Subscribe(
      [panel] { panel->gameObject()->SetActive(false); });

  ExpectRunErrors({{"press Play", "s:1: press: 'Play' is covered by 'Canvas/QualityPanel'"}});
  ScriptRunner closed;
  // Both presses are in one script, so the panel must be gone by the time the second line runs.
  ASSERT_TRUE(closed.Parse("press Close\npress Play\n"));
  EXPECT_EQ(Run(closed), ScriptRunner::Status::Done) << closed.error();
  EXPECT_EQ(plays, 1);

  // The tutorial's dimming overlay lets a finger through its cut-out only.
  int other = 0;
  Button("Other", {700, 100}, other);
  // Has the position and size of Play, so the opening in the overlay fits that button exactly and
  // leaves Other outside it.
  engine::RectTransform* hole = Element("CutOut", {100, 100}, {200, 80});
  hole->gameObject()->AddComponent<engine::Image>();
  engine::RectTransform* dim = Element("Overlay", {0, 0}, {1280, 720});
  dim->gameObject()->AddComponent<engine::Image>();
  dim->gameObject()->AddComponent<engine::DimmingOverlay>()->cutOut = hole;
  ExpectRunErrors({{"press Other", "s:1: press: 'Other' is covered by 'Canvas/Overlay'"}});
  ScriptRunner through;
  ASSERT_TRUE(through.Parse("press Play\n"));
  EXPECT_EQ(Run(through), ScriptRunner::Status::Done) << through.error();
  // One click from before the overlay and one through its opening.
  EXPECT_EQ(plays, 2);
  EXPECT_EQ(other, 0);
}

TEST_F(ScriptRunnerTest, TapNeedsAHandlerAndThePlayerWithinReach) {
  engine().CreateObject("Plain");
  // No player has been set either, so this error also fixes the order of checks: the handler is
  // asked for first, and the player only once there is one.
  ExpectRunErrors({{"tap Plain", "s:1: tap: nothing in this scene handles interaction"}});
  engine().CreateObject("Safe")->transform().SetPosition({0, 1.5f, 2});
  engine().CreateObject("Far Safe")->transform().SetPosition({0, 1.5f, 9});
  std::string tapped;
  // The handler is set for the class and not for one runner, so it serves every script below. It
  // captures a local by reference and must be taken off before the test ends.
  ScriptRunner::SetTapHandler([&](engine::GameObject& target) {
    tapped += target.name + ";";
    return std::string();
  });
  ExpectRunErrors({{"tap Safe", "s:1: tap: there is no player in this scene"}});
  engine::GameObject* body = engine().CreateObject("Body");
  engine::GameObject* view = engine().CreateObject("View");
  // At the same height as both targets, so distances are plain differences in z: 2 m to Safe,
  // within the reach of 3, and 9 m to Far Safe.
  view->transform().SetPosition({0, 1.5f, 0});
  // A function instead of a fixed value, so the player can be looked up when a command needs it,
  // and an empty optional can say there is none. The pointers it hands out belong to objects that
  // live through the test.
  ScriptRunner::SetPlayer([&]() -> std::optional<engine::ScriptPlayer> {
    engine::ScriptPlayer player;
    player.view = &view->transform();
    player.body = &body->transform();
    player.reach = 3;
    return player;
  });
  ScriptRunner script;
  ASSERT_TRUE(script.Parse("tap Safe\n"));
  EXPECT_EQ(Run(script), ScriptRunner::Status::Done) << script.error();
  ExpectRunErrors({{"tap Far Safe", "s:1: tap: 'Far Safe' is out of reach (9.0 m away, the player reaches 3.0 m)"}});
  // Clears both hooks, which refer to locals of this test and would otherwise be called by later
  // scripts after those locals are gone.
  ScriptRunner::SetTapHandler(nullptr);
  ScriptRunner::SetPlayer(nullptr);
  // Only the tap that was allowed reached the handler; the one out of reach stopped before it.
  EXPECT_EQ(tapped, "Safe;");
}

TEST_F(ScriptRunnerTest, KeyHoldsForItsSecondsOrOneFrame) {
  auto& input = engine::InputSystem::Of(engine());
  ScriptRunner script;
  // W is held for the seconds given, and E without a number for a single frame.
  ASSERT_TRUE(script.Parse("key W 0.5\nkey E\n"));
  int heldW = 0, heldE = 0, downE = 0;
  // The loop is written out because Run gives no chance to look at the keys after each frame.
  // About 31 frames are needed, so the limit of 200 only stops a script that hangs.
  for (int i = 0; i < 200 && script.Tick(engine()) == ScriptRunner::Status::Running; ++i) {
    Step();
    heldW += input.GetKey(engine::Key::W);
    heldE += input.GetKey(engine::Key::E);
    // Counts the frames in which the key goes down, not those in which it is held, so one press
    // must give exactly one.
    downE += input.GetKeyDown(engine::Key::E);
  }
  // The script has ended, so one more frame is run for the release to reach the input state.
  Step();
  EXPECT_EQ(heldW, 30) << "half a second at 60 frames a second";
  EXPECT_EQ(heldE, 1);
  EXPECT_EQ(downE, 1);
  EXPECT_FALSE(input.GetKey(engine::Key::E)) << "released at the end";
}

// With no player present, a missing target is still reported as missing, so the target is looked
// up before the player. Touch wants no player at all, but it does need a camera.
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
  // Lines that need no frame follow each other within one tick, however many there are.
  std::string zeroWaits;
  // At a frame for each line this would take 100000 frames, nearly 28 minutes of game time at 60 a
  // second. All of them have to pass within a tick instead.
  for (int i = 0; i < 100000; ++i) zeroWaits += "wait 0\n";
  dir.Write("zero-waits.txt", zeroWaits + "quit\n");
  const std::string app = LARKFIELD_APP;
  // The data folder lies inside the temporary one, so runs neither read nor change a real player's
  // saved data.
  const std::string common = " --headless --data-dir " + dir.File("data") + " --script ";
  auto run = [&](const std::string& script) {
    // The log is written anew by each run, so it has to be read before the next one starts.
    const int status = std::system((app + common + dir.File(script) + " 2>" + dir.File("log")).c_str());
    // std::system returns a wait status, not the exit code itself, and this macro takes the code
    // out of it.
    return WEXITSTATUS(status);
  };
  EXPECT_EQ(run("good.txt"), 0);
  EXPECT_EQ(run("zero-waits.txt"), 0);
  EXPECT_EQ(run("bad.txt"), 2);
  // A log that cannot be read becomes an empty text, so the search fails the check instead of
  // throwing.
  EXPECT_NE(engine::files::ReadAll(dir.File("log")).value_or("").find("bad.txt:2: fly: unknown command"), std::string::npos);
  // This script parses and fails only when it runs, while bad.txt fails at parsing. The caller
  // sees the same status 2 for both, and the message tells them apart.
  EXPECT_EQ(run("missing.txt"), 2);
  EXPECT_NE(engine::files::ReadAll(dir.File("log")).value_or("").find("missing.txt:1: press: no active object"),
            std::string::npos);
}

// A new player's menu opens the quality panel over Play: a press on Play stops the run and names
// the panel; closing it first reaches the game, where the bank's sign is too far off to tap.
TEST(AppTest, PressesAndTapsReachOnlyWhatAPersonCould) {
  testing_support::TempDir dir;
  dir.Write("covered.txt", "wait 1\npress Play\n");
  dir.Write("closed.txt", "wait 1\npress Close\npress Play\nwait 6\ntap BankSign\n");
  const std::string app = LARKFIELD_APP;
  const struct {
    const char* script;
    const char* says;
  } cases[] = {
      {"covered.txt", "covered.txt:2: press: 'Play' is covered by 'MenuCanvas/QualityPanel"},
      {"closed.txt", "closed.txt:5: tap: 'BankSign' is out of reach"},
  };
  for (const auto& c : cases) {
    // Each case has its own data folder, so both start as a new player. With a shared one, what
    // the first run saved could change what the second finds in the menu.
    const std::string command = app + " --headless --data-dir " + dir.File(std::string("data-") + c.script) +
                                " --script " + dir.File(c.script) + " 2>" + dir.File("log");
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 2) << c.script;
    EXPECT_NE(engine::files::ReadAll(dir.File("log")).value_or("").find(c.says), std::string::npos) << c.script;
  }
}

TEST(AppTest, BadOptionsAndAScriptThatIsNoRegularFileExitWithStatus2AndSayWhy) {
  testing_support::TempDir dir;
  // Written only so that the folder exists, to be passed as if it were a script.
  dir.Write("folder/x.txt", "quit\n");
  // A pipe nobody writes to once held the start for ever, deaf to SIGTERM.
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  // 16 x 1048576 + 1 = 16777217 bytes, one more than the limit in the message. As it starts with
  // '#', the text would otherwise be one long comment, so its size is the sole ground for refusing
  // it.
  dir.Write("huge.txt", std::string((16u << 20) + 1, '#'));
  const std::string app = LARKFIELD_APP;
  const struct {
    std::string args;
    const char* says;
  } cases[] = {
      {"--script " + dir.File("folder"), "is a folder, not a script"},
      {"--script " + dir.File("pipe"), "cannot read the script: is not a regular file"},
      {"--script /dev/zero", "cannot read the script: is not a regular file"},
      {"--script " + dir.File("huge.txt"), "cannot read the script: is larger than 16777216 bytes"},
      {"--script " + dir.File("absent.txt"), "cannot read the script: No such file or directory"},
      {"--frames 99999999999999999999", "--frames: expected a frame count"},
      {"--frames -3", "--frames: expected a frame count"},
      {"--seed -1", "--seed: expected a whole number"},
      {"--seed", "--seed: needs a value"},
      {"--fly", "unknown option '--fly'"},
  };
  for (const auto& c : cases) {
    // Bounded, so a start that blocks fails the case instead of holding the suite.
    const std::string command =
        "timeout 60 " + app + " --headless --data-dir " + dir.File("data") + " " + c.args + " 2>" + dir.File("log");
    // When the time runs out, timeout exits with 124, so a start that hangs shows up here as a
    // wrong status. The arguments stand last on the command line, so a bare --seed really has no
    // value after it.
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 2) << c.args;
    EXPECT_NE(engine::files::ReadAll(dir.File("log")).value_or("").find(c.says), std::string::npos) << c.args;
  }
}

}  // namespace
