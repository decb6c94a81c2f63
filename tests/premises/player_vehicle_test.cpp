// The trolley and the hoverboard in the real game scene, driven through the player's inputs: the
// trolley pushed into a wall stops the player and cannot be left there, tilts through narrow
// volumes; the hoverboard is a timed ride in game days, unlocked by videos and locked again.
#include <gtest/gtest.h>

#include "core/game_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "premises/charactercontroller.h"
#include "premises/controlsmanager.h"
#include "premises/player_vechicle.h"
#include "premises/playervehicle_interaction.h"
#include "premises/trolley_collision.h"
#include "services/monetization_manager.h"
#include "support/game_scene_test.h"
#include "ui/ui_controller.h"

using namespace game;
using engine::Vec3;

namespace {

// Drives the trolley and the hoverboard through scripted input in the started game scene and
// checks the state they leave behind. Input goes in through Run or a direct call, a few frames or
// seconds are stepped so that the game can react, and the singletons are then read for speed,
// message and mounted state. The trolley tests mount first and then bring a wall or a tilt volume
// into play. The hoverboard tests depend on elapsed game time, so each step they take also uses up
// ride or respawn time.
class PlayerVehicleTest : public testing_support::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    StartGame();
  }
  static PlayervehicleInteraction& Rider() { return *PlayervehicleInteraction::instance; }
  PlayerVechicle& Vehicle(const char* name) { return *engine().Find(name)->GetComponent<PlayerVechicle>(); }
  // Reads the speed limit set on the character controller, not the distance covered, so a blocked
  // or starting vehicle shows here even when no key is held.
  static float Speed() { return Controlsmanager::instance->charactercontroller->MaxStableMoveSpeed; }
  static std::string Message() { return UIController::instance->messages.instructionsText.text; }
  static bool OnTrolley() { return GameController::instance->IsMountedOnTrolley(); }
  // The tilt is checked on this anchor because the trolley is its child while pushed and follows
  // its height, angle and scale.
  engine::Transform& Anchor() { return *engine().Find("PlayerBody")->transform().Find("TrolleyAnchor"); }
};

TEST_F(PlayerVehicleTest, ABlockedTrolleyRefusesExitAndBackingAwayRestoresItsSpeed) {
  MovePlayerTo({-11, 0, 11});  // in the storage room, the trolley ahead
  Run("setup-tap Trolley\nframes 2");
  ASSERT_TRUE(OnTrolley());
  PlayerVechicle& trolley = Vehicle("Trolley");
  EXPECT_TRUE(trolley.transform()->parent() == &Anchor()) << "pushed on the rig's anchor";
  EXPECT_FALSE(trolley.gameObject()->GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_FLOAT_EQ(Speed(), 4.5f) << "the player's own body does not block it";

  // The push lasts long enough to reach the wall from the starting spot, and the two extra frames
  // let the new limit settle before it is read.
  Run("key W 8\nframes 2");  // into the room's back wall
  EXPECT_FLOAT_EQ(Speed(), Controlsmanager::instance->characterStoppingSpeed) << "stopped by the wall";
  Run("press ExitVehicleBtn\nframes 2");
  EXPECT_TRUE(OnTrolley()) << "cannot be left against the wall";
  EXPECT_EQ(Message(), "Move the Trolley to a proper spot first!");

  Run("key S 1.5\nframes 2");
  EXPECT_FLOAT_EQ(Speed(), 4.5f) << "backing away frees it";
  // Opened after the refused press, so the dismount event found below belongs to the press that
  // succeeds.
  engine::LogCapture log;
  Run("press ExitVehicleBtn\nframes 2");
  EXPECT_FALSE(OnTrolley());
  EXPECT_EQ(trolley.transform()->parent(), nullptr) << "left where it stands";
  EXPECT_TRUE(trolley.gameObject()->GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_FLOAT_EQ(Speed(), Controlsmanager::instance->characterMoveSpeed);
  EXPECT_TRUE(log.Contains("Analytics event unmounttrolley"));
  EXPECT_TRUE(MonetizationManager::instance->startResponeVehicleTimer) << "any dismount restarts the boards' timer";
}

TEST_F(PlayerVehicleTest, ATiltVolumeRaisesTiltsAndShrinksTheTrolleyAndLeavingItReverses) {
  MovePlayerTo({-11, 0, 11});
  Run("setup-tap Trolley\nframes 2");
  ASSERT_TRUE(OnTrolley());
  // Copied by value before the volume arrives, because the anchor itself moves during the tilt and
  // could not serve as its own reference.
  const Vec3 startPosition = Anchor().localPosition;
  engine::GameObject* volume = engine().Find("StorageDoorTilt");
  ASSERT_NE(volume, nullptr);
  const Vec3 doorway = volume->transform().position();
  // The volume is brought to the trolley instead of the trolley being driven to the doorway, which
  // keeps the player still and the result independent of steering.
  volume->transform().SetPosition(engine().Find("Trolley")->transform().position() + Vec3(0, 0.6f, 0.5f));
  StepSeconds(0.6);
  EXPECT_NEAR(Anchor().localPosition->y, 1, 1e-3);
  // Euler angles are read in the range from 0 to 360, so -45 appears as 360 - 45 = 315.
  EXPECT_NEAR(Anchor().localEulerAngles().x, 315, 0.5) << "-45 degrees about X";
  EXPECT_NEAR(Anchor().localScale->x, 0.6f, 1e-3);
  EXPECT_FLOAT_EQ(Speed(), 4.5f) << "a tilt volume is no obstacle";

  volume->transform().SetPosition(doorway);
  StepSeconds(0.6);
  EXPECT_NEAR(glm::distance(Anchor().localPosition.get(), startPosition), 0, 1e-3);
  EXPECT_NEAR(Anchor().localScale->x, 1, 1e-3);
}

// Left inside a tilt volume the trolley would stay raised and tilted in the air: the exit button
// refuses until it rides level again, and then it is set down level.
TEST_F(PlayerVehicleTest, ATrolleyIsNotLeftTiltedAndIsLeftLevelOnceOutOfTheVolume) {
  MovePlayerTo({-11, 0, 11});
  Run("tap Trolley\nframes 2");
  ASSERT_TRUE(OnTrolley());
  engine::Transform& trolley = engine().Find("Trolley")->transform();
  // Measured while the trolley still rides level, since this is the height it has to return to
  // after the dismount.
  const float floorHeight = trolley.position().y;
  engine::GameObject* volume = engine().Find("StorageDoorTilt");
  ASSERT_NE(volume, nullptr);
  const Vec3 doorway = volume->transform().position();
  volume->transform().SetPosition(trolley.position() + Vec3(0, 0.6f, 0.5f));
  struct Case {
    const char* what;
    double seconds;  // after the change
  };
  // The waits add up, because nothing is reset between the cases: the first press comes 0.2 s
  // after the volume arrives, the second a further 0.6 s after that press has run its frames.
  for (const Case& c : {Case{"tilting", 0.2}, Case{"tilted, still inside", 0.6}}) {
    StepSeconds(c.seconds);
    // Without clearing, the refusal text of the first case would satisfy the check in the second.
    UIController::instance->messages.instructionsText.text.clear();
    Run("press ExitVehicleBtn\nframes 2");
    EXPECT_TRUE(OnTrolley()) << c.what;
    EXPECT_EQ(Message(), "Move the Trolley to a proper spot first!") << c.what;
  }
  volume->transform().SetPosition(doorway);
  // The volume is gone but the anchor is still on its way down, so this press shows that the
  // refusal follows the tilt itself and not just contact with the volume.
  StepSeconds(0.2);
  Run("press ExitVehicleBtn\nframes 2");
  EXPECT_TRUE(OnTrolley()) << "still coming down";
  StepSeconds(0.6);
  Run("press ExitVehicleBtn\nframes 2");
  ASSERT_FALSE(OnTrolley()) << "level again: it may be left";
  EXPECT_NEAR(trolley.position().y, floorHeight, 1e-3) << "on the floor, not in the air";
  // The dot product of two unit vectors is the cosine of the angle between them: 1 when upright,
  // about 0.71 if the 45 degree tilt had stayed.
  EXPECT_NEAR(glm::dot(trolley.up(), Vec3(0, 1, 0)), 1, 1e-4) << "upright";
  EXPECT_NEAR(trolley.lossyScale().x, 1, 1e-3);
}

TEST_F(PlayerVehicleTest, AHoverboardUnlockedByVideosRidesForItsGameDaysAndLocksAgain) {
  // Set before the unlock because the ride time is derived from it: 0.5 days * 10 minutes * 60 =
  // 300 s.
  GameController::instance->dayCycleMinutes = 10;
  MovePlayerTo({-8, 0, -14});
  PlayerVechicle& board = Vehicle("HoverBoard");
  ASSERT_EQ(board.acquireTime, 0.5f);
  ASSERT_EQ(board.requiredRVToUnlocked, 2);
  Run("look-at HoverBoard\nframes 2");
  EXPECT_TRUE(UIController::instance->vehicles.HoverBoardRVPanel.shown) << "a locked board offers its videos";
  EXPECT_EQ(UIController::instance->vehicles.vehicleOfferText.text, "Hoverboard: ride for 0.5 days, 2 videos to unlock");
  Run("setup-tap HoverBoard\nframes 2");
  EXPECT_FALSE(Rider().IsRiding()) << "locked until its videos are watched";

  // Each watched video of the offer.
  board.OnSuccessRV();
  // One video of the required two has been counted, so the player must still be on foot.
  EXPECT_FALSE(Rider().IsRiding());
  board.OnSuccessRV();
  ASSERT_TRUE(Rider().IsRiding());
  EXPECT_FALSE(board.gameObject()->activeSelf()) << "every board hides while one is ridden";
  // The total rises once for the completed unlock, not once for each of the two videos.
  EXPECT_EQ(MonetizationManager::instance->totalHoverBoardsAdsWatched, 1);
  EXPECT_FLOAT_EQ(Rider().acquireTime, 300) << "half a day of ten minutes";
  EXPECT_FLOAT_EQ(Speed(), 0) << "standing still while the board comes up";
  // This wait outlasts the start and also runs on the ride's clock, so the 100 s below leave 300 -
  // 101.1 = 198.9 s.
  StepSeconds(1.1);
  EXPECT_FLOAT_EQ(Speed(), board.vehicleSpeed);

  // Leaving early keeps the time left; mounting again goes on from there.
  StepSeconds(100);
  Run("press ExitVehicleBtn\nframes 2");
  ASSERT_FALSE(Rider().IsRiding());
  const float left = Rider().acquireTime;
  EXPECT_NEAR(left, 300 - 101.1, 0.5) << "the time ridden is gone";
  EXPECT_TRUE(board.gameObject()->activeSelf()) << "put down ahead of the player";
  EXPECT_NEAR(board.transform()->position().y, 0, 1e-4);
  // No video is watched before this tap; the time left over is what lets the player mount again.
  Run("setup-tap HoverBoard\nframes 2");
  ASSERT_TRUE(Rider().IsRiding());
  EXPECT_NEAR(Rider().acquireTime, left, 0.1);

  // One second more than the remaining time, so the ride has to run out within this step.
  StepSeconds(left + 1);
  EXPECT_FALSE(Rider().IsRiding()) << "the ride ends by itself";
  EXPECT_EQ(board.totalRVWatched, 0) << "its full count of videos is needed again";
  Run("setup-tap HoverBoard\nframes 2");
  EXPECT_FALSE(Rider().IsRiding());
}

// The trolley's pushing speed belongs to the trolley: a board ridden after it keeps its own speed.
TEST_F(PlayerVehicleTest, AHoverboardRiddenAfterTheTrolleyKeepsItsOwnSpeed) {
  MovePlayerTo({-11, 0, 9});
  Run("setup-tap Trolley\nframes 2");
  ASSERT_TRUE(OnTrolley());
  // Backing off first gives the trolley room, since it cannot be left while something blocks it.
  Run("key S 1\npress ExitVehicleBtn\nframes 2");
  ASSERT_FALSE(OnTrolley());

  MovePlayerTo({-8, 0, -14});
  PlayerVechicle& board = Vehicle("HoverBoard");
  board.OnSuccessRV();
  board.OnSuccessRV();
  ASSERT_TRUE(Rider().IsRiding());
  // Passes the standstill at the start of a ride, during which the limit is 0 and would say
  // nothing about the board's own speed.
  StepSeconds(2);
  EXPECT_FLOAT_EQ(Speed(), board.vehicleSpeed);
}

TEST_F(PlayerVehicleTest, TheExitButtonOnFootSendsTheBoardEventAndRestartsTheRespawnTimer) {
  MonetizationManager& rewards = *MonetizationManager::instance;
  engine::GameObject* board = engine().Find("HoverBoard");
  StepSeconds(1);  // the start-up shows the boards a second in
  // Hides the boards first, so that their return can be seen as a change.
  rewards.DisableAllVehicle();
  engine::LogCapture log;
  UIController::instance->OnPressExitVehicle();
  EXPECT_TRUE(log.Contains("Analytics event unmounthoverboard"));
  EXPECT_TRUE(rewards.startResponeVehicleTimer);
  // At 14 s the boards are still hidden; the next 1.5 s bring the total to 15.5 s, just past the
  // 15 s delay.
  StepSeconds(14);
  EXPECT_FALSE(board->activeSelf());
  StepSeconds(1.5);
  EXPECT_TRUE(board->activeSelf()) << "the boards come back 15 s after a dismount";
}

}  // namespace
