// BillBoard labels turn about the vertical only, towards the counter camera in use or else the
// player's camera.
#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "support/engine_test.h"
#include "ui/bill_board.h"

namespace {

using engine::Vec3;

// Each test places cameras and a label by hand, steps the engine so the label can turn, then
// compares its axes with the direction to the expected camera.
class BillBoardTest : public testing_support::EngineTest {
 protected:
  engine::Camera* AddCamera(const char* name, const char* tag, Vec3 at) {
    auto* o = engine().CreateObject(name);
    o->tag = tag;
    o->transform().localPosition = at;
    return o->AddComponent<engine::Camera>();
  }
  game::BillBoard* AddLabel(Vec3 at) {
    auto* o = engine().CreateObject("Label");
    o->transform().localPosition = at;
    // Starts turned about all three axes, so a label that never moved, or that kept its tilt or
    // roll, fails the checks.
    o->transform().SetEulerAngles({30, 10, 40});
    return o->AddComponent<game::BillBoard>();
  }
  // The label's forward, and the level direction from it to `to`.
  static void ExpectFacing(const game::BillBoard& label, Vec3 to) {
    const Vec3 forward = label.transform()->forward();
    Vec3 level = to - label.transform()->position();
    // Dropping the height leaves the level direction, so the target must not be straight above or
    // below the label. The 0.9999 limit allows under one degree of error.
    level.y = 0;
    EXPECT_NEAR(forward.y, 0, 1e-4f) << "no tilt";
    EXPECT_GT(glm::dot(forward, glm::normalize(level)), 0.9999f);
    EXPECT_NEAR(label.transform()->up().y, 1, 1e-4f) << "no roll";
  }
};

TEST_F(BillBoardTest, FacesTheCounterCameraInUseAndThePlayersCameraOtherwise) {
  AddCamera("Main Camera", "MainCamera", {0, 1.7f, 0});
  engine::Camera* counter = AddCamera("CounterCamera", "CounterCamera", {-4, 1.75f, 8});
  counter->SetEnabled(false);
  game::BillBoard* label = AddLabel({3, 2.1f, 5});
  Step(1);
  ExpectFacing(*label, {0, 1.7f, 0});

  counter->SetEnabled(true);
  Step(1);
  ExpectFacing(*label, {-4, 1.75f, 8});
  EXPECT_EQ(label->targetCam.get(), counter->gameObject());

  // The camera component is still enabled here; an inactive object alone must put it out of use.
  counter->gameObject()->SetActive(false);
  Step(1);
  ExpectFacing(*label, {0, 1.7f, 0});
}

TEST_F(BillBoardTest, WithoutAMainCameraItWarnsAndKeepsItsTurn) {
  // Listening starts before the label exists, so a warning from its very first frame is counted
  // too.
  engine::LogCapture log;
  game::BillBoard* label = AddLabel({3, 2.1f, 5});
  const engine::Quat before = label->transform()->rotation();
  Step(2);
  // Two frames have run, yet one warning is expected, so it must not repeat each frame.
  EXPECT_EQ(log.Count("No Main Camera found in the scene for BillBoard script."), 1);
  EXPECT_EQ(label->transform()->rotation(), before);
}

}  // namespace
