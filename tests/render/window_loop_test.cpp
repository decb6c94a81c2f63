// The window's frame loop: closing the window pauses then quits; scripts and frame limits end it;
// without a display to wait for, frames are held to the frame-rate cap.
#include "engine/render/window_loop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "render/offscreen_window.h"
#include "support/engine_test.h"

namespace {

class LifecycleRecorder : public engine::Behaviour {
 public:
  // Has to be set before the loop runs, as both callbacks write through it unchecked.
  std::vector<std::string>* calls = nullptr;
  void OnApplicationPause(bool paused) override { calls->push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { calls->push_back("quit"); }
};

class WindowLoopTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    window_ = testing_support::OpenOffscreenWindow(64, 64);
    if (!window_) GTEST_SKIP() << testing_support::kNoGlContext;
    // The engine keeps a pointer to calls_, which belongs to the fixture and so outlives it.
    engine().CreateObject("Recorder")->AddComponent<LifecycleRecorder>()->calls = &calls_;
  }
  void TearDown() override {
    // The engine goes first, while the window is still there.
    engine_.reset();
    window_.reset();
  }
  std::unique_ptr<engine::Window> window_;
  std::vector<std::string> calls_;
};

TEST_F(WindowLoopTest, ClosingTheWindowPausesThenQuits) {
  int framesSeen = 0;
  engine::WindowLoopOptions options;
  // Returning no value lets the loop go on; a number would end it with that exit code.
  options.beforeFrame = [&]() -> std::optional<int> {
    // The close request is queued during the third call. The count must still be 3 afterwards, so
    // the loop may not start a fourth frame before it quits.
    if (++framesSeen == 3) {
      SDL_Event close{};
      close.type = SDL_QUIT;
      SDL_PushEvent(&close);
    }
    return std::nullopt;
  };
  EXPECT_EQ(engine::RunWindowLoop(engine(), *window_, options), 0);
  EXPECT_EQ(framesSeen, 3);
  EXPECT_EQ(calls_, (std::vector<std::string>{"pause", "quit"}));
}

TEST_F(WindowLoopTest, FrameLimitQuitsWithoutPausing) {
  engine::WindowLoopOptions options;
  // The run ends by itself after four frames with code 0, and the recorder must see quit without a
  // pause before it.
  options.frames = 4;
  EXPECT_EQ(engine::RunWindowLoop(engine(), *window_, options), 0);
  EXPECT_EQ(engine().time().frameCount(), 4);
  EXPECT_EQ(calls_, (std::vector<std::string>{"quit"}));
}

TEST_F(WindowLoopTest, BeforeFrameEndsTheRunWithItsCode) {
  engine::WindowLoopOptions options;
  // A code given on the first call ends the run before any frame is counted, hence the frame count
  // of 0.
  options.beforeFrame = [] { return std::optional<int>(2); };
  EXPECT_EQ(engine::RunWindowLoop(engine(), *window_, options), 2);
  EXPECT_EQ(engine().time().frameCount(), 0);
}

// Records each frame's real time step.
class StepRecorder : public engine::Behaviour {
 public:
  std::vector<double> steps;
  void Update() override { steps.push_back(engine::GameTime().unscaledDeltaTime()); }
};

TEST_F(WindowLoopTest, WithoutADisplayToWaitForFramesAreHeldToTheCap) {
  ASSERT_FALSE(window_->pacedByDisplay()) << "the offscreen driver has no display";
  for (double cap : {30.0, 60.0}) {
    // A fresh engine for each cap, so that the recorder and the frame count start from zero; the
    // window is shared.
    StartEngine(LARKFIELD_DATA_DIR);
    auto* recorder = engine().CreateObject("Steps")->AddComponent<StepRecorder>();
    engine::WindowLoopOptions options;
    // Seven frames give six measured steps, because the first has no earlier frame to be timed
    // from and is left out of the sum.
    options.frames = 7;
    options.maxFramesPerSecond = cap;
    engine::RunWindowLoop(engine(), *window_, options);
    ASSERT_EQ(recorder->steps.size(), 7u);
    // Frames start on a fixed schedule, so six steps span at least six periods whatever the
    // wake-up jitter of each.
    double six = 0;
    for (size_t i = 1; i < recorder->steps.size(); ++i) six += recorder->steps[i];
    // At a cap of 30 the six steps must last at least 0.196 seconds, at 60 at least 0.098. There
    // is no upper bound, so a slow machine does not fail the test.
    EXPECT_GE(six, 6 / cap * 0.98) << "at a cap of " << cap;
  }
}

}  // namespace
