// The small world-label components: a label switched off past 15 units from the player or 60°
// off the view, a floating text's one-second rise, and spinning rays.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/graphics/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "support/engine_test.h"
#include "ui/canvas_optimizer.h"
#include "ui/moveup.h"
#include "ui/rotaterays.h"

namespace {

using engine::Vec3;

class WorldLabelsTest : public testing_support::EngineTest {
 protected:
  // The base set-up runs first because the objects below are created in its engine. The player is
  // left where it is created, at the origin with the camera, so one distance serves for both.
  void SetUp() override {
    EngineTest::SetUp();
    auto* camera = engine().CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();  // at the origin, looking along +z
    engine().CreateObject("Player")->tag = "Player";
  }
  // A label drawn as a text mesh, `distance` from the origin and `degrees` off the view.
  engine::GameObject* AddLabel(float distance, float degrees) {
    auto* label = engine().CreateObject("Label");
    const float a = glm::radians(degrees);
    // Puts 0 degrees straight ahead on +z, 90 on +x and 180 behind the camera, all at the camera's
    // height.
    label->transform().localPosition = Vec3{std::sin(a), 0, std::cos(a)} * distance;
    label->AddComponent<engine::TextMesh>()->text = "12:00";
    optimizer = label->AddComponent<game::CanvasOptimizer>();
    return label;
  }
  bool Drawn(engine::GameObject* label) { return label->GetComponent<engine::TextMesh>()->isActiveAndEnabled(); }
  game::CanvasOptimizer* optimizer = nullptr;
};

TEST_F(WorldLabelsTest, ALabelShowsUpToFifteenUnitsAwayWithinSixtyDegreesOfTheView) {
  struct Case {
    float distance, degrees;
    bool shown;
  };
  // The pairs sit on either side of one limit at a time: 15 and 15.01 units straight ahead, then
  // 59 and 61 degrees well inside the distance limit. The last is close by but behind the view.
  const Case cases[] = {{15, 0, true}, {15.01f, 0, false}, {5, 59, true}, {2, 61, false}, {3, 180, false}};
  for (const Case& c : cases) {
    engine::GameObject* label = AddLabel(c.distance, c.degrees);
    Step(2);
    EXPECT_EQ(Drawn(label), c.shown) << c.distance << " units, " << c.degrees << " degrees";
    engine::Destroy(label);
    Step(1);
  }
}

TEST_F(WorldLabelsTest, ALabelMovedOutOfRangeGoesOffAtTheNextHalfSecondCheckAndComesBack) {
  engine::GameObject* label = AddLabel(15, 0);
  Step(2);
  ASSERT_TRUE(Drawn(label));
  label->transform().localPosition = Vec3{0, 0, 15.01f};
  // Just over the half second between checks, so one check is sure to have fallen after the move.
  StepSeconds(0.51);
  EXPECT_FALSE(Drawn(label));
  label->transform().localPosition = Vec3{0, 0, 10};
  StepSeconds(0.51);
  EXPECT_TRUE(Drawn(label));
}

TEST_F(WorldLabelsTest, AWorldCanvasIsSwitchedWithEveryGraphicBelowItInactiveOnesIncluded) {
  auto* root = engine().CreateObject("Sign");
  root->transform().localPosition = Vec3{0, 0, 20};
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::WorldSpace;
  auto* child = engine().CreateObject("Picture");
  child->transform().SetParent(&root->transform());
  auto* image = child->AddComponent<engine::Image>();
  // Made inactive before the optimizer is added, so the picture is found only if the search takes
  // in inactive objects.
  child->SetActive(false);
  root->AddComponent<game::CanvasOptimizer>();
  Step(2);
  EXPECT_FALSE(canvas->enabled());
  // Reads the component's own flag; isActiveAndEnabled would be false here anyway, as the object
  // is inactive.
  EXPECT_FALSE(image->enabled());
}

// At 40 units the label would be switched off if there were a player to measure from, so staying
// drawn shows that the check is skipped.
TEST_F(WorldLabelsTest, WithoutAPlayerNothingIsSwitched) {
  engine::Destroy(engine().FindWithTag("Player"));
  Step(1);
  engine::GameObject* label = AddLabel(40, 0);
  Step(2);
  EXPECT_TRUE(Drawn(label));
}

TEST_F(WorldLabelsTest, AFloatingTextRisesPointEightUnitsInItsSecondAndIsGone) {
  auto* text = engine().CreateObject("Reward");
  text->transform().localPosition = Vec3{1, 2, 3};
  text->AddComponent<game::Moveup>();
  // The reference turns false once the object is destroyed, which the raw pointer cannot show. The
  // loop depends on that, with 120 frames as its limit.
  engine::Ref<engine::GameObject> alive = text;
  float lastHeight = 2;
  int frames = 0;
  while (alive && frames < 120) {
    // Read before the step, since the object may be gone after it; the last value is therefore
    // from the frame before it ended.
    lastHeight = alive->transform().position().y;
    Step(1);
    ++frames;
  }
  EXPECT_FALSE(alive) << "destroyed after a second";
  EXPECT_NEAR(frames, 60, 2);
  // Starts at 2 and rises 0.8. One frame of about sixty is worth some 0.013, which the tolerance
  // covers.
  EXPECT_NEAR(lastHeight, 2.8f, 0.03f);
}

TEST_F(WorldLabelsTest, RaysTurnFiftyDegreesASecondAboutTheirDepthAxis) {
  auto* rays = engine().CreateObject("Rays");
  rays->AddComponent<game::Rotaterays>();
  StepSeconds(1);
  // Follows where the turn takes the x axis: its angle in the x-y plane is the angle turned, and a
  // z of zero shows that the turn was about the depth axis alone.
  const Vec3 right = rays->transform().rotation() * Vec3{1, 0, 0};
  EXPECT_NEAR(glm::degrees(std::atan2(right.y, right.x)), 50, 1);
  EXPECT_NEAR(right.z, 0, 1e-5f);
}

}  // namespace
