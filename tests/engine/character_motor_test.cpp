// The kinematic character motor and walking controller, and the camera obstruction cast.
#include <gtest/gtest.h>

#include "engine/character/camera_obstruction.h"
#include "engine/character/character_move_controller.h"
#include "engine/character/kinematic_character_motor.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/static_box.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// The floor box is 1 high and centred at -0.5, so its top lies at y = 0. The player's position is
// at the feet and reads close to 0 when standing.
class MotorTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    player = engine().CreateObject("Player");
    player->tag = "Player";
    motor = player->AddComponent<KinematicCharacterMotor>();
    controller = player->AddComponent<CharacterMoveController>();
    controller->MaxStableMoveSpeed = 4;
    StepSeconds(0.2);  // settle on the floor
  }
  GameObject* Box(const std::string& name, Vec3 position, Vec3 size) {
    return testing_support::StaticBox(engine(), name, position, size);
  }
  // The controller keeps these inputs until the next SetInputs, so one call walks through all the
  // steps that follow and Walk(0) is needed to stop.
  void Walk(float forward) {
    CharacterInputs in;
    in.MoveAxisForward = forward;
    controller->SetInputs(in);
  }
  Vec3 position() const { return player->transform().position(); }
  GameObject* player = nullptr;
  KinematicCharacterMotor* motor = nullptr;
  CharacterMoveController* controller = nullptr;
};

TEST_F(MotorTest, StandsOnTheFloorAndStopsAtAWall) {
  EXPECT_TRUE(motor->GroundingStatus.IsStableOnGround);
  EXPECT_NEAR(position().y, 0, 0.02f);
  Box("Wall", {0, 1.5f, 5}, {10, 3, 1});
  Walk(1);
  // At speed 4, three seconds would cover about 12 units, so the character has long been pressing
  // against the wall when it is measured.
  StepSeconds(3);
  EXPECT_NEAR(position().z, 4.0f, 0.03f);  // wall face at 4.5, less the radius
  EXPECT_NEAR(position().y, 0, 0.02f);
  EXPECT_NEAR(position().x, 0, 0.01f);
  EXPECT_LT(glm::length(motor->BaseVelocity), 0.1f);
}

// A character standing still need not look again, until what it stands on or in changes.
TEST_F(MotorTest, AStandingCharacterFeelsTheWorldChangeAroundIt) {
  // The top of the crate is at 0.25 + 0.25 = 0.5, which is where the player is placed.
  GameObject* crate = Box("Crate", {6, 0.25f, 0}, {2, 0.5f, 2});
  player->transform().SetPosition({6, 0.5f, 0});
  StepSeconds(1);
  ASSERT_NEAR(position().y, 0.5f, 0.02f);
  ASSERT_EQ(motor->GroundingStatus.GroundCollider, crate->GetComponent<BoxCollider>());

  // The top is now at 0.1 + 0.25 = 0.35. A resting character that skipped its ground check would
  // stay hanging at 0.5.
  crate->transform().SetPosition({6, 0.1f, 0});  // lowered under the resting character
  StepSeconds(1);
  EXPECT_NEAR(position().y, 0.35f, 0.02f);
  crate->transform().SetPosition({20, 0.25f, 0});  // taken away
  StepSeconds(1);
  EXPECT_NEAR(position().y, 0, 0.02f);
  EXPECT_NE(motor->GroundingStatus.GroundCollider, crate->GetComponent<BoxCollider>());

  // The wall covers x from 6.4 to 6.8, while a capsule of radius 0.5 at x = 6 reaches 6.5. The
  // overlap of 0.1 has to be resolved by moving the character, even though it has no input.
  GameObject* wall = Box("Wall", {6.6f, 1, 0}, {0.4f, 2, 2});  // dropped into the capsule
  StepSeconds(0.5);
  EXPECT_LT(position().x, 6.4f - motor->CapsuleRadius + 0.02f) << "pushed out of the new wall";
  (void)wall;
}

// The climbing limit lies somewhere between 0.45 and 0.8. The front of the step is at z = 8 - 5 =
// 3, so a character that cannot climb stops one radius before it, at 2.5.
TEST_F(MotorTest, ClimbsStepsButNotHigherLedges) {
  struct Case {
    float height;
    bool climbs;
  };
  for (const Case c : {Case{0.3f, true}, Case{0.45f, true}, Case{0.8f, false}}) {
    GameObject* step = Box("Step", {0, c.height / 2, 8}, {10, c.height, 10});
    // Puts the character back at the start, clear of the new step, before it settles and walks.
    motor->SetPosition({0, 0, 0});
    StepSeconds(0.2);
    Walk(1);
    StepSeconds(2.5);
    // Stops the walk first, so height and footing are measured at rest.
    Walk(0);
    StepSeconds(0.3);
    if (c.climbs) {
      EXPECT_GT(position().z, 4.5f) << c.height;
      EXPECT_NEAR(position().y, c.height, 0.03f) << c.height;
      EXPECT_TRUE(motor->GroundingStatus.IsStableOnGround) << c.height;
    } else {
      EXPECT_NEAR(position().z, 2.5f, 0.05f) << c.height;
      EXPECT_NEAR(position().y, 0, 0.03f) << c.height;
    }
    Destroy(step);
    // Lets the destroyed step leave the world before the next, differently sized one is built in
    // the same place.
    Step();
  }
}

TEST_F(MotorTest, FollowsASlopeUpAndDown) {
  GameObject* ramp = Box("Ramp", {0, 0, 6}, {6, 0.2f, 8});
  ramp->transform().SetEulerAngles({-20, 0, 0});  // rises toward +z
  Walk(1);
  StepSeconds(1.5);
  // The slab's middle plane passes through z = 6 at height 0 and rises by tan 20°, about 0.36 per
  // unit. Half the thickness, 0.1, measured straight up on the slope is 0.1 / cos 20°, about
  // 0.106.
  const float expectedHeight =
      (position().z - 6) * std::tan(glm::radians(20.0f)) + 0.1f / std::cos(glm::radians(20.0f));
  EXPECT_TRUE(motor->GroundingStatus.IsStableOnGround);
  // The round foot of the capsule touches the slope beside its lowest point, which holds the
  // position about 0.03 above the surface, so the tolerance is wider than on flat ground.
  EXPECT_NEAR(position().y, expectedHeight, 0.08f);
}

// At 70 degrees the slope gives no footing. The character stays at its base and still counts as
// standing, because the floor carries it.
TEST_F(MotorTest, TooSteepASlopeIsAWall) {
  GameObject* ramp = Box("Ramp", {0, 0, 6}, {6, 0.2f, 8});
  ramp->transform().SetEulerAngles({-70, 0, 0});
  Walk(1);
  StepSeconds(2);
  EXPECT_LT(position().y, 0.3f);
  EXPECT_LT(position().z, 5.8f);  // the slab crosses the floor at z = 6
  EXPECT_TRUE(motor->GroundingStatus.IsStableOnGround);
}

TEST_F(MotorTest, JumpsFromTheGroundFallsBackAndOnlyOncePerRequest) {
  controller->jumpRequested = true;
  StepSeconds(0.1);
  // After 0.1 s the height is about 2 * 0.1 - 15 * 0.01 = 0.05, so the character is still in the
  // air.
  EXPECT_GT(position().y, 0.02f);
  EXPECT_FALSE(motor->GroundingStatus.IsStableOnGround);
  EXPECT_FALSE(controller->jumpRequested);  // consumed
  // Jump up speed 2 under gravity 30: about 0.07 high, back down well within a second.
  StepSeconds(0.8);
  EXPECT_NEAR(position().y, 0, 0.02f);
  EXPECT_TRUE(motor->GroundingStatus.IsStableOnGround);

  // Asked for long before landing, the request lapses instead of firing on touchdown.
  motor->SetPosition({0, 3, 0});
  // A fall from 3 under gravity 30 takes about 0.45 s, so the request made after 0.1 s comes some
  // 0.35 s before the landing.
  StepSeconds(0.1);
  controller->jumpRequested = true;
  StepSeconds(1.0);
  EXPECT_NEAR(position().y, 0, 0.02f);
  StepSeconds(0.3);
  EXPECT_NEAR(position().y, 0, 0.02f);
}

TEST_F(MotorTest, StandsUpFromACrouchOnlyWhereThereIsRoom) {
  CharacterInputs in;
  in.CrouchDown = true;
  controller->SetInputs(in);
  EXPECT_TRUE(controller->isCrouching());
  EXPECT_FLOAT_EQ(player->GetComponent<CapsuleCollider>()->height, 1);
  // The underside of the ceiling is at 1.75 - 0.25 = 1.5: room for the crouched capsule of height
  // 1, but not for the standing one of height 2.
  Box("Ceiling", {0, 1.75f, 0}, {2, 0.5f, 2});
  in = {};
  in.CrouchUp = true;
  controller->SetInputs(in);
  StepSeconds(0.2);
  EXPECT_TRUE(controller->isCrouching());
  EXPECT_FLOAT_EQ(motor->CapsuleHeight, 1);
  // These inputs carry no crouch flag, so the wish to stand up has to be remembered from the
  // earlier CrouchUp and carried out once there is room.
  Walk(1);  // out from under the ceiling
  StepSeconds(1);
  EXPECT_FALSE(controller->isCrouching());
  EXPECT_FLOAT_EQ(motor->CapsuleHeight, 2);
}

// The box spans z from 1.5 to 2.5 across the path and would stop the walk; passing z = 3 shows
// that the controller's ignore list lets the motor through.
TEST_F(MotorTest, PassesThroughIgnoredColliders) {
  GameObject* box = Box("RewardBox", {0, 0.5f, 2}, {4, 1, 1});
  controller->IgnoredColliders.push_back(box->GetComponent<BoxCollider>());
  Walk(1);
  StepSeconds(1.5);
  EXPECT_GT(position().z, 3);
}

TEST_F(MotorTest, TriggerVolumesNoticeTheCharacter) {
  class Area : public Behaviour {
   public:
    std::string entered;
    void OnTriggerEnter(Collider* other) override { entered = other->gameObject()->tag; }
  };
  GameObject* volume = Box("BankArea", {0, 1, 3}, {4, 2, 2});
  // As a trigger the box reports the character instead of blocking it. The handler is given the
  // character's collider, whose object has the tag "Player".
  volume->GetComponent<BoxCollider>()->isTrigger = true;
  auto* area = volume->AddComponent<Area>();
  Walk(1);
  StepSeconds(1);
  EXPECT_EQ(area->entered, "Player");
}

TEST_F(MotorTest, CameraIsPulledInFrontOfAnObstruction) {
  GameObject* wall = Box("Wall", {0, 1.5f, -3}, {6, 3, 0.5f});
  CameraObstruction camera;
  const Vec3 eyes{0, 1.6f, 0};
  // A single update is enough to pull the camera in, so it does not spend frames behind the wall.
  float d = camera.Update(eyes, {0, 0, -1}, 6, 10, 1.0f / 60);
  EXPECT_TRUE(camera.distanceIsObstructed());
  EXPECT_NEAR(d, 2.75f - 0.2f, 0.02f);  // the wall's face less the check radius
  camera.IgnoredColliders.push_back(wall->GetComponent<BoxCollider>());
  // The way back out to 6 is given 120 frames, which is two seconds.
  for (int i = 0; i < 120; ++i) d = camera.Update(eyes, {0, 0, -1}, 6, 10, 1.0f / 60);
  EXPECT_FALSE(camera.distanceIsObstructed());
  EXPECT_NEAR(d, 6, 0.01f);
}

}  // namespace
