// The on-screen joystick and the look touch pad, driven by touches and by the desktop keys.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/screen.h"
#include "engine/input/joystick.h"
#include "engine/input/touch_pad.h"
#include "engine/ui/image.h"
#include "support/ui_test.h"

using engine::TouchPhase;
using engine::Vec2;
using testing_support::UiTest;

namespace {

// The joystick takes the left half of the 1280-pixel screen and the pad the right half, so a touch
// position alone decides which control it belongs to.
class InputControlsTest : public UiTest {
 protected:
  // A floating joystick over the left half; its background has a radius of 100 pixels.
  engine::Joystick* MakeJoystick() {
    engine::RectTransform* area = Element("JoystickArea", {0, 0}, {640, 720});
    // With alpha 0 the image is invisible, and the area still takes touches.
    area->gameObject()->AddComponent<engine::Image>()->color = {1, 1, 1, 0};
    engine::RectTransform* background = Element("Background", {100, 100}, {200, 200}, area->transform());
    engine::RectTransform* handle = engine::RectTransform::Create("Handle", background->transform());
    auto* stick = area->gameObject()->AddComponent<engine::Joystick>();
    stick->background = background;
    stick->handle = handle;
    stick->deadZone = 0.1f;
    stick->Awake();  // fields set after it was added, as a scene file sets them before
    return stick;
  }
  engine::TouchPad* MakePad() {
    engine::RectTransform* area = Element("Touchpad", {640, 0}, {640, 720});
    area->gameObject()->AddComponent<engine::Image>()->color = {1, 1, 1, 0};
    return area->gameObject()->AddComponent<engine::TouchPad>();
  }
};

}  // namespace

TEST_F(InputControlsTest, AFingerOnTheJoystickGivesItsDirection) {
  engine::Joystick* stick = MakeJoystick();
  EXPECT_FALSE(stick->background->gameObject()->activeSelf()) << "a floating stick hides until touched";
  // The floating background centres itself under the finger, so later positions are measured from
  // {300, 300}.
  input().InjectTouch(1, TouchPhase::Began, {300, 300});
  Step();
  EXPECT_TRUE(stick->background->gameObject()->activeSelf());
  EXPECT_EQ(stick->background->screenRect().center(), (Vec2{300, 300}));
  EXPECT_TRUE(stick->IsHeld());

  input().InjectTouch(1, TouchPhase::Moved, {300, 350});  // half the radius forward
  Step();
  EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-5);
  EXPECT_NEAR(stick->Horizontal(), 0, 1e-5);
  EXPECT_EQ(stick->handle->anchoredPosition, (Vec2{0, 50}));

  // 300 pixels is three times the radius; without the clamp the stick would read 3.
  input().InjectTouch(1, TouchPhase::Moved, {600, 300});  // far right: clamped to length 1
  Step();
  EXPECT_NEAR(stick->Horizontal(), 1, 1e-5);
  // 5 pixels of 100 is 0.05, below the dead zone of 0.1, so the direction is exactly zero.
  input().InjectTouch(1, TouchPhase::Moved, {305, 300});  // inside the dead zone
  Step();
  EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));

  input().InjectTouch(1, TouchPhase::Moved, {300, 200});
  Step();
  // Release lets go before the finger does. The Ended event that arrives later must find nothing
  // to undo and leave the direction at zero.
  stick->Release();  // as if the finger lifted, though it is still down
  EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));
  EXPECT_FALSE(stick->IsHeld());
  input().InjectTouch(1, TouchPhase::Ended, {300, 200});
  Step();
  EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));
}

// W and D together make (1, 1), of length 1.41, which is brought back to length 1. The keys also
// count as holding the stick, though no finger touches it.
TEST_F(InputControlsTest, MoveKeysDriveTheJoystickWhenNoFingerHoldsIt) {
  engine::Joystick* stick = MakeJoystick();
  input().InjectKey(engine::Key::W, true);
  input().InjectKey(engine::Key::D, true);
  Step();
  EXPECT_TRUE(stick->IsHeld());
  EXPECT_NEAR(glm::length(stick->Direction()), 1, 1e-5) << "diagonals are not faster";
  EXPECT_GT(stick->Vertical(), 0);
  EXPECT_GT(stick->Horizontal(), 0);
  // Takes effect on the next read, without a step in between and with both keys still down.
  stick->keyboardInput = false;
  EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));
}

TEST_F(InputControlsTest, DraggingOnThePadGivesALookAxisScaledBySensitivity) {
  engine::TouchPad* pad = MakePad();
  pad->sensitivity = 8;
  input().InjectTouch(2, TouchPhase::Began, {900, 300});
  Step();
  EXPECT_TRUE(pad->IsPressed());
  // Touching the pad is no movement yet, so the view does not jump to where the finger lands.
  EXPECT_EQ(pad->Axis(), (Vec2{0, 0}));
  input().InjectTouch(2, TouchPhase::Moved, {900 + engine::Screen::dpi() / 4, 300});  // a quarter inch right
  Step();
  // Movement is measured in inches, not pixels: a quarter inch gives 0.25 * kAxisPerInch * 8
  // whatever the density of the screen.
  EXPECT_NEAR(pad->Axis().x, 0.25f * engine::TouchPad::kAxisPerInch * 8, 1e-4);
  // The axis holds the movement of the latest frame; kept any longer, it would go on turning the
  // view.
  Step();
  EXPECT_EQ(pad->Axis(), (Vec2{0, 0})) << "a finger at rest does not turn the view";

  // A second finger on the joystick half does not disturb the look.
  engine::Joystick* stick = MakeJoystick();
  stick->transform()->SetAsFirstSibling();
  input().InjectTouch(3, TouchPhase::Began, {200, 200});
  // Finger 2 moves up in the same frame in which finger 3 lands on the joystick; both controls
  // must follow their own finger.
  input().InjectTouch(2, TouchPhase::Moved, {900, 310});
  Step();
  EXPECT_GT(pad->Axis().y, 0);
  EXPECT_TRUE(stick->IsHeld());
  input().InjectTouch(2, TouchPhase::Ended, {900, 310});
  Step();
  EXPECT_FALSE(pad->IsPressed());
}

// A hidden pad does not hear the finger lift. If it kept that finger, it would come back pressed
// and ignore the next one, so it has to let go when it is hidden, whether directly or through its
// parent.
TEST_F(InputControlsTest, APadHiddenWhileAFingerIsDownLetsGoOfIt) {
  struct Case {
    const char* how;
    bool parentHidden;
  };
  for (const Case& c : {Case{"pad hidden", false}, Case{"its panel hidden", true}}) {
    SCOPED_TRACE(c.how);
    engine::RectTransform* panel = Element("Controls", {0, 0}, {1280, 720});
    engine::TouchPad* pad = MakePad();
    // The pad is moved under the panel in both cases, so they differ just in which object is
    // hidden.
    pad->transform()->SetParent(panel->transform(), true);
    input().InjectTouch(4, TouchPhase::Began, {900, 300});
    Step();
    ASSERT_TRUE(pad->IsPressed());
    engine::GameObject* hidden = c.parentHidden ? panel->gameObject() : pad->gameObject();
    hidden->SetActive(false);
    Step();
    input().InjectTouch(4, TouchPhase::Ended, {900, 300});  // lifted while the pad cannot hear it
    Step();
    hidden->SetActive(true);
    Step();
    EXPECT_FALSE(pad->IsPressed());
    // A different finger id, so the pad has to take hold afresh and not carry on with finger 4.
    input().InjectTouch(5, TouchPhase::Began, {900, 300});
    Step();
    input().InjectTouch(5, TouchPhase::Moved, {900 + engine::Screen::dpi() / 4, 300});
    Step();
    EXPECT_GT(pad->Axis().x, 0) << "a new finger turns the view";
    // Lifts the finger and removes the panel with its pad, so the second case starts without a
    // held touch or a second pad.
    input().InjectTouch(5, TouchPhase::Ended, {900, 300});
    Step();
    engine::Destroy(panel->gameObject());
    Step();
  }
}
