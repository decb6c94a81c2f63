// The furnished test room in the real game scene: walk to the cabinet, pick it up, carry it across
// the room, turn it and set it down, all through the player's keys.
#include <gtest/gtest.h>

#include "core/game_controller.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/core/log.h"
#include "engine/core/script_runner.h"
#include "engine/physics/box_collider.h"
#include "premises/controllerinputmanager.h"
#include "premises/controlsmanager.h"
#include "premises/player_interaction.h"
#include "premises/room_item.h"
#include "support/game_scene_test.h"
#include "ui/game_tutorial_manager.h"

using namespace game;
using engine::Key;
using engine::Vec3;
using testing_support::GameSceneTest;

namespace {

// Drives the real game scene through injected key presses and scripted commands, then checks what
// the game objects, the singletons and the player's controls show afterwards. Each test calls
// StartGame first, which loads the scene, adds the room and moves the player into it. Input only
// takes effect as frames are stepped, so the helpers pair every key change with steps, and tests
// that hold a key across checks inject it themselves. The tests reach shared state through the
// instance pointers, which they use only after StartGame.
class TestRoomScenario : public GameSceneTest {
 protected:
  // The room stands on its own beyond the world's edge; the player starts 4 m before the cabinet.
  static constexpr float kRoomZ = 100;
  // Hides the base method of the same name, so the qualified call inside is needed: without it the
  // function would call itself. The base start comes first because the room is instantiated into
  // the engine it sets up.
  void StartGame() {
    GameSceneTest::StartGame();
    ASSERT_NE(engine().Instantiate("test_room", {0, 0, kRoomZ}, engine::Quat(1, 0, 0, 0)), nullptr);
    engine::GameObject* start = engine().CreateObject("TestRoomStart");
    // Puts the start at z = 100 - 3 = 97, on the room's centre line in x.
    start->transform().SetPosition({0, 0, kRoomZ - 3});
    Controlsmanager::instance->ChangePlayerPosition(&start->transform());
    Step(2);
  }
  // Press and release each get a frame of their own. With both injected before a single step, the
  // game would have no frame in which to see the key down.
  void Tap(Key key) {
    input().InjectKey(key, true);
    Step();
    input().InjectKey(key, false);
    Step();
  }
  // The length is game time stepped by the fixture, and the two frames after the release let the
  // game react before the caller looks at the result.
  void Hold(Key key, double seconds) {
    input().InjectKey(key, true);
    StepSeconds(seconds);
    input().InjectKey(key, false);
    Step(2);
  }
  engine::InputSystem& input() { return engine::InputSystem::Of(engine()); }
  engine::GameObject* Player() { return engine().Find("PlayerBody"); }
};

TEST_F(TestRoomScenario, WalkPickUpCarryAcrossTheRoomAndSetDown) {
  StartGame();
  engine::GameObject* cabinet = engine().Find("Cabinet");
  ASSERT_NE(cabinet, nullptr);
  auto* item = cabinet->GetComponent<RoomItem>();
  const Vec3 start = cabinet->transform().position();
  PlayerInteraction& interaction = *PlayerInteraction::instance;
  ASSERT_TRUE(interaction.gameStarted) << "hovering starts with play";

  // Walk up to the cabinet until the crosshair rests on it.
  input().InjectKey(Key::W, true);
  // W stays down while the condition is polled, so the walk ends where the crosshair finds the
  // cabinet and not after a fixed distance.
  ASSERT_TRUE(StepUntil([&] { return interaction.currentInteractingObj() == item; }, 5 * 60));
  input().InjectKey(Key::W, false);
  Step(10);
  Tap(Key::E);
  ASSERT_TRUE(item->isObjectInteracting) << "the cabinet is now a ghost ahead of the player";
  EXPECT_EQ(GameController::instance->currentPicketItem.get(), cabinet);

  // Carry it to the other side of the room, walking sideways and back.
  Hold(Key::D, 0.8);
  Hold(Key::S, 0.8);
  Step(5);
  EXPECT_GT(glm::distance(cabinet->transform().position(), start), 2) << "the ghost followed the player";
  // The turn has to come before F, which ends the carrying. This single tap accounts for the yaw
  // of 45 checked below.
  Tap(Key::R);
  Tap(Key::F);

  ASSERT_FALSE(item->isObjectInteracting) << "set down";
  EXPECT_FALSE(GameController::instance->currentPicketItem);
  const Vec3 placed = cabinet->transform().position();
  const Vec3 eye = interaction.transform()->position();
  EXPECT_NEAR(placed.y, 0, 1e-3f) << "standing on the floor";
  // Taking the eye's height for the placed point leaves only the horizontal distance. A ray going
  // 30 degrees below the horizon from 1.6 above the floor lands 1.6 / tan(30°) = about 2.77 away.
  EXPECT_NEAR(glm::distance(Vec3(placed.x, eye.y, placed.z), eye), 1.6f / std::tan(glm::radians(30.0f)), 0.05f)
      << "where the downward placement ray met the floor";
  EXPECT_NEAR(cabinet->transform().eulerAngles().y, 45, 1e-3f);
  // Set down, the cabinet must be solid again, since a trigger collider blocks nothing.
  EXPECT_FALSE(cabinet->GetComponent<engine::Collider>()->isTrigger);
  Step(30);
  EXPECT_EQ(cabinet->transform().position(), placed) << "it stays where it was set";
}

}  // namespace

namespace {

TEST_F(TestRoomScenario, AScriptsTapAimsAtTheNamedObjectAndInteracts) {
  StartGame();
  engine::ScriptRunner script;
  // The 40 frames after the tap give the pick-up time to finish before the lamp's parent is
  // checked.
  ASSERT_TRUE(script.Parse("walk-to Lamp\ntap Lamp\nframes 40\n"));
  while (script.Tick(engine()) == engine::ScriptRunner::Status::Running) Step();
  ASSERT_TRUE(script.error().empty()) << script.error();
  engine::GameObject* lamp = engine().Find("Lamp");
  EXPECT_EQ(GameController::instance->currentPicketItem.get(), lamp);
  EXPECT_EQ(lamp->transform().parent(), &GameController::instance->parentOFPickedObj->transform())
      << "carried in the hand";

  // The same runner takes a second script. The refusal must come from the very first tick, as no
  // frame is stepped in between.
  ASSERT_TRUE(script.Parse("tap Floor\n"));
  EXPECT_EQ(script.Tick(engine()), engine::ScriptRunner::Status::Failed);
  EXPECT_NE(script.error().find("not interactable"), std::string::npos) << script.error();
}

TEST_F(TestRoomScenario, TheRigTurnsItsControlsOnAndTakesTheSensitivity) {
  StartGame();
  auto& controls = *Controlsmanager::instance;
  EXPECT_TRUE(controls.crosshair->activeSelf());
  EXPECT_TRUE(controls.joystick->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(controls.characterMoveSpeed, 4.5f);
  GameController::instance->UpdatePlayerSensitivity(3);
  EXPECT_FLOAT_EQ(controls.touchpad->sensitivity, 3);

  // The second argument ends up as the character controller's top speed, so 0 stops the walking
  // while the touchpad object is switched off. The call with 4.5 below turns both back on for the
  // rest of the test.
  controls.ActivateControls(false, 0);
  EXPECT_FALSE(controls.touchpad->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(controls.charactercontroller->MaxStableMoveSpeed, 0);
  controls.ActivateControls(true, 4.5f);

  auto* a = engine().Find("WallNorth")->GetComponent<engine::BoxCollider>();
  auto* b = engine().Find("WallSouth")->GetComponent<engine::BoxCollider>();
  controls.AddToIgnoreCollision(a);
  controls.AddToIgnoreCollision(b);
  controls.RemoveItemToIgnoreCollision();
  ASSERT_FALSE(controls.charactercontroller->IgnoredColliders.empty());
  // Looks at the end of the list and not at its size, so colliders ignored before this test do not
  // matter: after adding a and b and removing one, a must be last.
  EXPECT_EQ(controls.charactercontroller->IgnoredColliders.back().get(), a) << "the last one added goes";
}

TEST_F(TestRoomScenario, FootstepsAlternateWhileWalkingAndStopAtOnce) {
  StartGame();
  auto* steps = engine().Find("Controls")->GetComponent<Controllerinputmanager>();
  // Empty clips are enough, because the checks compare pointers and never the sound. Two separate
  // objects make the steps distinguishable.
  steps->footstep1 = std::make_shared<engine::AudioClip>();
  steps->footstep2 = std::make_shared<engine::AudioClip>();
  const auto first = steps->footstep1;
  const auto second = steps->footstep2;
  input().InjectKey(Key::W, true);
  ASSERT_TRUE(StepUntil([&] { return steps->audioSource->clip != nullptr; }, 60));
  EXPECT_EQ(steps->audioSource->clip, first);
  ASSERT_TRUE(StepUntil([&] { return steps->audioSource->clip == second; }, 60));
  EXPECT_TRUE(steps->isWalking);
  input().InjectKey(Key::W, false);
  Step(3);
  EXPECT_FALSE(steps->isWalking);
  EXPECT_FALSE(steps->audioSource->isPlaying());
}

}  // namespace

namespace {

TEST_F(TestRoomScenario, HoldingTheStickTwoSecondsReportsTheMoveStepOnce) {
  StartGame();
  const std::string move = "Controls_T0_Move";
  // Asks the tutorial manager anew on each call, so the same question can be put before and after
  // the threshold.
  auto moveDone = [&] { return GameTutorialManager::instance->IsAreaTutorialComplete("Bank", "Control_T0", &move); };
  input().InjectKey(Key::W, true);
  // The key stays down through both waits, so the held time adds up: 1.9 s is just short of the
  // two seconds, and 1.9 + 1.5 = 3.4 s is well past them.
  StepSeconds(1.9);
  EXPECT_FALSE(moveDone());
  StepSeconds(1.5);
  EXPECT_TRUE(moveDone());
  input().InjectKey(Key::W, false);
}

TEST_F(TestRoomScenario, TheDustBurstPlaysWhereTheMessWas) {
  StartGame();
  engine::GameObject* lamp = engine().Find("Lamp");
  // Called directly, with no key press or frame in between, so the position and the playing state
  // checked below are those the call itself leaves.
  PlayerInteraction::instance->MoveDustParticle(lamp);
  engine::ParticleSystem* dust = PlayerInteraction::instance->dustParticle;
  ASSERT_NE(dust, nullptr);
  EXPECT_EQ(dust->transform()->position(), lamp->transform().position());
  EXPECT_TRUE(dust->isPlaying());
}

}  // namespace
