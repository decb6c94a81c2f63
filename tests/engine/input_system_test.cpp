// Input system: touch phases across frames, finger ids, the mouse as a touch, keys and the facade.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "support/engine_test.h"

using engine::Input;
using engine::Key;
using engine::TouchPhase;
using testing_support::EngineTest;

namespace {

// Injected events wait until the next Step, which turns them into the state of that frame. The
// tests inject through the system and read mostly through the static Input calls, as the game
// does.
class InputSystemTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    input_ = &engine::InputSystem::Of(engine());
  }
  engine::InputSystem& input() { return *input_; }
  engine::InputSystem* input_ = nullptr;
};

}  // namespace

TEST_F(InputSystemTest, ATouchGoesThroughItsPhasesOneFrameAtATime) {
  input().InjectTouch(1001, TouchPhase::Began, {10, 10});
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // The platform's id 1001 becomes finger 0; reading code sees small ids.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  input().InjectTouch(1001, TouchPhase::Moved, {15, 10});
  // Two moves before one step merge into one: the position is the last one and the delta the whole
  // way from {10, 10}, which is {10, 4}.
  input().InjectTouch(1001, TouchPhase::Moved, {20, 14});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (engine::Vec2{10, 4}));
  EXPECT_EQ(Input::GetTouch(0).pressPosition, (engine::Vec2{10, 10}));
  input().InjectTouch(1001, TouchPhase::Ended, {20, 14});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // The ended touch is reported for one frame and is then removed.
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

// A tap can begin and end between two frames. Applied at once, the press would be lost, so a
// finger's changes of phase are spread out, one per frame, and the second tap waits until the
// first has ended.
TEST_F(InputSystemTest, AQuickTapIsSeenDownInOneFrameAndUpInTheNext) {
  input().InjectTouch(5, TouchPhase::Began, {1, 1});
  input().InjectTouch(5, TouchPhase::Ended, {1, 1});
  input().InjectTouch(5, TouchPhase::Began, {2, 2});  // and the same finger again
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, (engine::Vec2{2, 2}));
}

TEST_F(InputSystemTest, FingerIdsAreSmallAndReusedAndStrayEventsAreIgnored) {
  input().InjectTouch(900, TouchPhase::Began, {0, 0});
  input().InjectTouch(901, TouchPhase::Began, {0, 0});
  // A move or an end without a matching press makes no touch, so the count stays at two.
  input().InjectTouch(77, TouchPhase::Moved, {5, 5});  // never went down
  input().InjectTouch(78, TouchPhase::Ended, {5, 5});
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  input().InjectTouch(900, TouchPhase::Canceled, {0, 0});
  // One step reports the cancelled touch, the next removes it and frees its id.
  Step(2);
  input().InjectTouch(902, TouchPhase::Began, {0, 0});
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  // Looks the touch up by finger id, because its place in the list need not match the id.
  EXPECT_EQ(input().FindTouch(0)->phase, TouchPhase::Began) << "the freed id 0 is reused";
  EXPECT_EQ(Input::GetTouch(5).phase, TouchPhase::Ended) << "out of range reads as an ended touch";
}

// Moving the mouse without the button updates the position but makes no touch, so hovering cannot
// press or drag.
TEST_F(InputSystemTest, TheMouseIsOneTouchWhileItsButtonIsDown) {
  input().InjectMouseMove({50, 60});
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), (engine::Vec2{50, 60}));
  input().InjectMouseButton(true, {50, 60});
  Step();
  input().InjectMouseMove({80, 60});
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (engine::Vec2{30, 0}));
  EXPECT_TRUE(input().GetMouseButton());
  input().InjectMouseButton(false, {80, 60});
  // As with a finger, the release takes one frame to be reported and one more to disappear.
  Step(2);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(input().GetMouseButton());
}

// A key pressed and released between two frames is still down for one frame and up in the next, so
// a short press is not missed.
TEST_F(InputSystemTest, KeysHaveDownHeldAndUpAndFeedTheDesktopControls) {
  input().InjectKey(Key::W, true);
  input().InjectKey(Key::W, false);  // pressed and released between two frames
  input().InjectKey(Key::LeftArrow, true);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::W));
  EXPECT_TRUE(Input::GetKey(Key::W));
  // The left arrow gives x = -1 and W gives y = 1, so letters and arrows feed the same vector.
  EXPECT_EQ(Input::MoveKeys(), (engine::Vec2{-1, 1}));
  Step();
  EXPECT_TRUE(Input::GetKeyUp(Key::W));
  EXPECT_FALSE(Input::GetKey(Key::W));
  EXPECT_EQ(Input::MoveKeys(), (engine::Vec2{-1, 0}));
  // The left arrow is still held, so D brings x to -1 + 1 = 0.
  input().InjectKey(Key::D, true);  // left and right cancel out
  input().InjectKey(Key::E, true);
  input().InjectKey(Key::Escape, true);
  Step();
  EXPECT_EQ(Input::MoveKeys(), (engine::Vec2{0, 0}));
  EXPECT_TRUE(Input::InteractPressed());
  EXPECT_TRUE(Input::BackPressed());
  Step();
  // Interacting answers the press and not the holding: E is still down, but one press acts once.
  EXPECT_FALSE(Input::InteractPressed());
  EXPECT_TRUE(Input::GetKey(Key::E));

  input().InjectTouch(3, TouchPhase::Began, {0, 0});
  Step();
  // Held keys are let go and the touch is cancelled, not ended, so that it can be told from a
  // finger lifted on purpose. Without this, a key released while the app is away would stay down.
  input().ReleaseAll();  // the app lost focus
  Step();
  EXPECT_FALSE(Input::GetKey(Key::E));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(engine::KeyFromName("UpArrow"), Key::UpArrow);
  EXPECT_FALSE(engine::KeyFromName("Hyper").has_value());
}

// Uses no fixture, so no engine is running. The static calls answer with zero, false or an empty
// text and can be used before the start and after the end.
TEST(InputWithoutEngine, ReadsAsNothingPressed) {
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKey(Key::W));
  EXPECT_EQ(Input::inputString(), "");
}
