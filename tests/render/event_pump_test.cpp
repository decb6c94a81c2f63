// SDL events reach the input system as touches and keys in screen pixels (origin bottom-left).
#include "engine/render/event_pump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "render/offscreen_window.h"
#include "support/engine_test.h"

namespace {

using engine::Vec2;

// Pushes made-up SDL events through the real SDL queue and checks what the input system reports a
// frame later. Each test builds events, queues them with Push, then calls PumpAndStep, which
// drains the queue into the input system and steps the engine once before the expectations read
// it. The offscreen window is 200 by 100, and the expected positions rest on that size. Without a
// GL context the tests are skipped.
class EventPumpTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    window_ = testing_support::OpenOffscreenWindow(200, 100);
    if (!window_) GTEST_SKIP() << testing_support::kNoGlContext;
    input_ = &engine::InputSystem::Of(engine());
    pump_ = std::make_unique<engine::EventPump>(*window_, *input_);
    // SDL's queue is shared by the whole process, so events left from opening the window or from
    // an earlier test are dropped here.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    // The pump was built on the window and the engine's input system, so it goes first, and the
    // window last.
    pump_.reset();
    engine_.reset();
    window_.reset();
  }
  // Pumps the pushed events and starts a frame so the input system takes them in.
  bool PumpAndStep() {
    const bool open = pump_->Pump();
    Step(1);
    return open;
  }
  static void Push(SDL_Event e) { SDL_PushEvent(&e); }
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
  }

  std::unique_ptr<engine::Window> window_;
  engine::InputSystem* input_ = nullptr;
  std::unique_ptr<engine::EventPump> pump_;
};

TEST_F(EventPumpTest, MouseIsOneTouchWithYUp) {
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 30, 20));
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 90, 90, SDL_TOUCH_MOUSEID));  // a finger's made-up mouse
  ASSERT_TRUE(PumpAndStep());
  ASSERT_EQ(input_->touchCount(), 1);
  // SDL counts y from the top: 100 - 20 = 80 from the bottom.
  EXPECT_EQ(input_->GetTouch(0).position, Vec2(30, 80));
  EXPECT_EQ(input_->GetTouch(0).phase, engine::TouchPhase::Began);
  Push(Mouse(SDL_MOUSEBUTTONUP, 30, 20));
  PumpAndStep();
  // The lifted touch is still counted in the frame that reports its end.
  ASSERT_EQ(input_->touchCount(), 1);
  EXPECT_EQ(input_->GetTouch(0).phase, engine::TouchPhase::Ended);
}

TEST_F(EventPumpTest, FingersUseTheirPositionOnTheWindow) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 77;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  Push(e);
  PumpAndStep();
  ASSERT_EQ(input_->touchCount(), 1);
  // Finger positions are fractions of the window: 0.5 * 200 = 100 and (1 - 0.25) * 100 = 75.
  EXPECT_EQ(input_->GetTouch(0).position, Vec2(100, 75));
}

TEST_F(EventPumpTest, KeysTypingAndLosingFocus) {
  input_->textInputWanted = true;  // as while an input field has focus
  PumpAndStep();
  Push(KeyEvent(SDL_KEYDOWN, SDLK_w));
  Push(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK));
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "é", sizeof text.text.text);
  Push(text);
  PumpAndStep();
  EXPECT_TRUE(input_->GetKey(engine::Key::W));
  EXPECT_TRUE(input_->GetKeyDown(engine::Key::Escape)) << "Android's back button is Escape";
  EXPECT_EQ(input_->inputString(), "é");

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(focus);
  PumpAndStep();
  // No key-up was pushed for W, so losing focus alone must release it.
  EXPECT_FALSE(input_->GetKey(engine::Key::W));
}

TEST_F(EventPumpTest, QuitClosesTheWindow) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_FALSE(PumpAndStep());
}

}  // namespace
