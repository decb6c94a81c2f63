// A visitor's look in the open bank: its clothes take the template's colours, its legs swing while it
// walks and stand still while it waits, and seated its hips are at seat height with the thighs level.
#include "core/person_look.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh_renderer.h"
#include "support/visitor_scene_test.h"

using namespace game;
using testing_support::VisitorSceneTest;

namespace {

class PersonLookTest : public VisitorSceneTest {};

TEST_F(PersonLookTest, ClothesTakeTheirColoursAndWalkingStandingAndSittingLookApart) {
  OpenFurnishedBank(1, 0, 0);
  ASSERT_TRUE(StepUntil([&] { return !Visitors().empty(); }));
  BankCustomer* v = Visitors().front();
  PersonLook* look = v->gameObject()->GetComponentInChildren<PersonLook>();
  ASSERT_NE(look, nullptr);
  Step(2);
  const engine::Transform* shirt = look->transform()->Find("Hips/Torso/Shirt");
  ASSERT_NE(shirt, nullptr);
  for (const auto* r : shirt->gameObject()->GetComponents<engine::MeshRenderer>())
    EXPECT_EQ(r->material.color, look->shirtColor);

  float most = 0, least = 0;
  for (int i = 0; i < 60; ++i) {
    Step(1);
    most = std::max(most, look->ThighAngle(true));
    least = std::min(least, look->ThighAngle(true));
  }
  EXPECT_EQ(look->CurrentPose(), PersonLook::Pose::Walking);
  EXPECT_GT(most, 15) << "the left leg swings back";
  EXPECT_LT(least, -15) << "and forward";

  ASSERT_TRUE(StepUntil([&] { return v->anim->GetBool("isTouch"); }));
  Step(2);
  EXPECT_EQ(look->CurrentPose(), PersonLook::Pose::Touching);
  EXPECT_FLOAT_EQ(look->ThighAngle(true), 0);

  ASSERT_TRUE(StepUntil([&] { return v->customerStatus == BankCustomer::CustomerStatus::AtCounter; }));
  Step(2);
  EXPECT_EQ(look->CurrentPose(), PersonLook::Pose::Sitting);
  EXPECT_FLOAT_EQ(look->ThighAngle(true), -90);
  EXPECT_NEAR(look->transform()->Find("Hips")->position().y, look->seatHeight, 0.05f);
}

}  // namespace
