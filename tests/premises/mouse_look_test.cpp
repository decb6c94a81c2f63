// Looking around with the desktop mouse in the real game scene: a drag on the look pad turns the
// view as a person at a desk expects, not as far as the same pixels under a phone user's thumb.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input_system.h"
#include "engine/ui/rect_transform.h"
#include "premises/controlsmanager.h"
#include "premises/player_interaction.h"
#include "support/game_scene_test.h"

namespace {

class MouseLookTest : public testing_support::GameSceneTest {
 protected:
  static float PitchUpDegrees() {
    const engine::Vec3 forward = glm::normalize(game::PlayerInteraction::instance->transform()->forward());
    return glm::degrees(std::asin(std::clamp(forward.y, -1.0f, 1.0f)));
  }
  // Drags from the look pad's centre straight up by `pixels`, in steps of 20, with the mouse or a finger.
  void DragUp(float pixels, bool mouse) {
    engine::InputSystem& input = engine::InputSystem::Of(engine());
    auto* pad = game::Controlsmanager::instance->touchpad->gameObject()->GetComponent<engine::RectTransform>();
    const engine::Vec2 from = pad->screenRect().center();
    auto touch = [&](engine::TouchPhase phase, engine::Vec2 at) {
      if (!mouse) return input.InjectTouch(7, phase, at);
      if (phase == engine::TouchPhase::Moved) return input.InjectMouseMove(at);
      input.InjectMouseButton(phase == engine::TouchPhase::Began, at);
    };
    touch(engine::TouchPhase::Began, from);
    Step();
    for (float y = 20; y <= pixels; y += 20) {
      touch(engine::TouchPhase::Moved, from + engine::Vec2(0, y));
      Step();
    }
    touch(engine::TouchPhase::Ended, from + engine::Vec2(0, pixels));
    Step(10);
  }
};

TEST_F(MouseLookTest, AShortMouseDragUpRaisesTheViewALittleAndAFingerMore) {
  StartGame();
  struct Case {
    bool mouse;
    float least, most;  // degrees the view rises
  } const cases[] = {{true, 5, 20}, {false, 20, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mouse ? "mouse" : "finger");
    const float before = PitchUpDegrees();
    DragUp(160, c.mouse);
    const float rise = PitchUpDegrees() - before;
    EXPECT_GT(rise, c.least);
    EXPECT_LT(rise, c.most);
  }
}

}  // namespace
