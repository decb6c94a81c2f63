// The script's player commands in the real game scene: from the start on the pavement the player
// walks through the entrance into the bank hall, turns to things and touches the screen.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "core/game_controller.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/script_runner.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics.h"
#include "engine/ui/text.h"
#include "premises/door_open.h"
#include "premises/player_interaction.h"
#include "support/bank_scene_test.h"
#include "ui/level_up_ui_manager.h"

using namespace game;
using engine::ScriptRunner;
using engine::Vec3;
using testing_support::BankSceneTest;

namespace {

class ScriptPlayerCommands : public BankSceneTest {
 protected:
  // A returning player (some XP, so no tutorial holds the screen) who has bought the bank, so its
  // entrance is no longer boarded up.
  void StartGame() {
    BootMenu();
    Player().playerXP = 1;
    EnterGame();
    StepUntilStarted();
    BuyBank();
  }
  // Ticks the script before each frame, as the app does; `each` runs after every frame.
  ScriptRunner::Status Run(const std::string& text, const std::function<void()>& each = {}, int maxFrames = 60 * 180) {
    script_ = ScriptRunner();
    EXPECT_TRUE(script_.Parse(text, "s")) << script_.error();
    for (int i = 0; i < maxFrames; ++i) {
      auto status = script_.Tick(engine());
      if (status != ScriptRunner::Status::Running) return status;
      Step();
      if (each) each();
    }
    return ScriptRunner::Status::Running;
  }
  Vec3 Feet() { return engine().Find("PlayerBody")->transform().position(); }
  engine::GameObject* CrosshairObject() {
    const engine::Transform& view = *PlayerInteraction::instance->transform();
    engine::RaycastHit hit;
    return engine::Physics::Raycast(view.position(), view.forward(), hit, 100) ? hit.gameObject() : nullptr;
  }
  std::string HoverText() {
    engine::GameObject* label = engine::script_actions::FindTarget(engine(), "HoverLabel/Name");
    return label ? label->GetComponent<engine::Text>()->text.get() : "(hover label hidden)";
  }
  ScriptRunner script_;
};

TEST_F(ScriptPlayerCommands, WalkFromTheStartThroughTheEntranceIntoTheHall) {
  StartGame();
  const Vec3 start = Feet();
  EXPECT_NEAR(start.z, -15, 0.1) << "on the pavement before the bank";
  auto* left = engine().Find("EntranceLeft")->GetComponent<DoorOpen>();
  bool doorOpened = false;
  ASSERT_EQ(Run("walk-to BankEntranceDoor\nwalk-to ItemSpawnPoint\nwalk-to BoxDeliveryPoint\n",
                [&] { doorOpened = doorOpened || left->isOpen; }),
            ScriptRunner::Status::Done)
      << script_.error();
  EXPECT_TRUE(doorOpened) << "the entrance opened for the player walking up to it";
  const Vec3 feet = Feet();
  EXPECT_GT(feet.z, -10) << "inside the front wall";
  EXPECT_LT(feet.z, 4);
  EXPECT_GT(feet.x, -14);
  EXPECT_LT(feet.x, 14);
  const Vec3 box = engine().Find("BoxDeliveryPoint")->transform().position();
  EXPECT_LE(glm::distance(PlayerInteraction::instance->transform()->position(), box),
            PlayerInteraction::instance->envInteractionDistance)
      << "stopped within reach";
}

// A name may contain spaces, and a number after it is still the time-out.
TEST_F(ScriptPlayerCommands, WalkToTakesANameWithSpaces) {
  StartGame();
  engine::GameObject* point = engine().Find("BoxDeliveryPoint");
  point->name = "Box Delivery Point";
  for (const char* line : {"walk-to Box Delivery Point\n", "walk-to BankEntranceDoor\nwalk-to Box Delivery Point 90\n"}) {
    ASSERT_EQ(Run(line), ScriptRunner::Status::Done) << line << script_.error();
    EXPECT_LE(glm::distance(PlayerInteraction::instance->transform()->position(), point->transform().position()),
              PlayerInteraction::instance->envInteractionDistance)
        << line;
  }
}

TEST_F(ScriptPlayerCommands, LookAtTurnsTheViewUntilTheCrosshairRestsOnTheObject) {
  StartGame();
  // Behind, to the side, and up high: each needs the look pad dragged a long way.
  for (const char* name : {"SuperStoreUnlockPoint", "StreetLamp_1", "BankPremises/Building/Facade/Band", "EntranceRight"}) {
    ASSERT_EQ(Run(std::string("look-at ") + name + "\n"), ScriptRunner::Status::Done) << script_.error();
    engine::GameObject* hit = CrosshairObject();
    ASSERT_NE(hit, nullptr) << name;
    engine::GameObject* target = engine::script_actions::FindTarget(engine(), name);
    EXPECT_TRUE(hit->transform().IsChildOf(&target->transform())) << name << " but the crosshair is on " << hit->name;
  }
  EXPECT_NEAR(glm::distance(Feet(), Vec3(0, 0, -15)), 0, 0.05) << "looking does not walk";
}

TEST_F(ScriptPlayerCommands, TouchLandsWhereTheCameraDrawsTheObject) {
  StartGame();
  engine::Vec2 touched{-1, -1};
  ASSERT_EQ(Run("touch EntranceLeft\n",
                [&] {
                  auto& input = engine::InputSystem::Of(engine());
                  if (input.touchCount() > 0 && input.GetTouch(0).phase == engine::TouchPhase::Began)
                    touched = input.GetTouch(0).position;
                }),
            ScriptRunner::Status::Done)
      << script_.error();
  engine::GameObject* door = engine().Find("EntranceLeft");
  const Vec3 drawn = engine::Camera::main()->WorldToScreenPoint(door->transform().TransformPoint({1, 1.5f, 0}));
  EXPECT_NEAR(touched.x, drawn.x, 40);
  EXPECT_NEAR(touched.y, drawn.y, 40);
  Step(2);
  EXPECT_EQ(engine::InputSystem::Of(engine()).touchCount(), 0) << "the finger lifted";
}

// A tap on something the player can use but cannot reach from here says to walk up to it; a tap
// on plain wall says nothing, and from close up the same tap does what the thing does.
TEST_F(ScriptPlayerCommands, ATapOnAThingOutOfReachSaysMoveCloser) {
  StartGame();
  const auto shown = [&] { return testing_support::DrawnText(engine(), Hud().messages.instructionsText); };
  StepSeconds(3.5);  // the purchase's own line goes out
  ASSERT_EQ(Run("look-at BankPremises/Building/Facade/Band\ntouch BankPremises/Building/Facade/Band\nframes 5\n"),
            ScriptRunner::Status::Done)
      << script_.error();
  EXPECT_EQ(shown(), "") << "a wall is nothing to move closer to";
  ASSERT_EQ(Run("look-at EntranceLeft\ntouch EntranceLeft\nframes 5\n"), ScriptRunner::Status::Done) << script_.error();
  EXPECT_EQ(shown(), PlayerInteraction::kOutOfReachMessage);
  StepSeconds(3.5);  // the line goes out by itself
  EXPECT_EQ(shown(), "");
  ASSERT_EQ(Run("walk-to EntranceLeft\nlook-at EntranceLeft\ntouch EntranceLeft\nframes 5\n"),
            ScriptRunner::Status::Done)
      << script_.error();
  EXPECT_EQ(shown(), "") << "the door was within reach";
}

// A finger on the world lands on a panel shown over it first: the touch fails naming the panel,
// and lands once a person has closed it.
TEST_F(ScriptPlayerCommands, ATouchUnderAPanelFailsNamingItAndLandsOnceItIsClosed) {
  StartGame();
  ASSERT_EQ(Run("look-at EntranceLeft\n"), ScriptRunner::Status::Done) << script_.error();
  LevelUpUiManager::Instance->ShowLevelUpPanel();
  Step(2);
  bool touched = false;
  const auto watch = [&] {
    auto& input = engine::InputSystem::Of(engine());
    touched = touched || input.touchCount() > 0;
  };
  EXPECT_EQ(Run("touch EntranceLeft\n", watch), ScriptRunner::Status::Failed);
  EXPECT_EQ(script_.error().rfind("s:1: touch: 'EntranceLeft' is covered by 'HUDCanvas/LevelUpPanel", 0), 0u) << script_.error();
  EXPECT_FALSE(touched) << "no finger went down";
  ASSERT_EQ(Run("wait-for LevelUpPanel/Window/NoThanks\npress LevelUpPanel/Window/NoThanks\nframes 2\n"), ScriptRunner::Status::Done)
      << script_.error();
  ASSERT_EQ(Run("touch EntranceLeft\n", watch), ScriptRunner::Status::Done) << script_.error();
  EXPECT_TRUE(touched);
}

// Walking into glass, walls and doors, the view itself stays out of them: nothing solid comes
// nearer the eye than the corners of the camera's near plane.
TEST_F(ScriptPlayerCommands, TheViewStaysOutOfWallsGlassAndDoors) {
  StartGame();
  const engine::Camera& camera = *engine::Camera::main();
  const float nearCorner = camera.nearClipPlane * 1.6f;
  engine::GameObject* body = engine().Find("PlayerBody");
  std::set<std::string> entered;
  const auto check = [&] {
    for (engine::Collider* c : engine::Physics::OverlapSphere(camera.transform()->position(), nearCorner)) {
      if (c->isTrigger || c->gameObject()->transform().IsChildOf(&body->transform())) continue;
      entered.insert(c->gameObject()->name);
    }
  };
  // A step back from the window before the walk: the guard's place stands beside it.
  ASSERT_EQ(Run("look-at BankPremises/Building/Windows/Glass_1\nkey W 3\nkey D 1\nkey A 1\n"
                "walk-to EntranceLeft\nlook-at EntranceLeft\nkey W 3\nlook-at EntranceRight\nkey W 2\n"
                "look-at BankPremises/Building/Windows/Glass_0\nkey W 4\nkey S 1\nwalk-to Office 40\nkey S 2\nkey W 2\n",
                check),
            ScriptRunner::Status::Done)
      << script_.error();
  EXPECT_TRUE(entered.empty()) << "the view went into " << ::testing::PrintToString(entered);
}

// Counts, when called once a frame, the frames in which the shown tool lies in or beyond a solid
// surface seen from the eye.
std::function<void()> CountToolThroughSurfaces(engine::GameObject& tool, int& frames) {
  return [&tool, &frames] {
    if (!tool.activeInHierarchy()) return;
    const Vec3 eye = PlayerInteraction::instance->transform()->position(), at = tool.transform().position();
    for (const engine::RaycastHit& hit :
         engine::Physics::SphereCastAll(eye, 0.01f, glm::normalize(at - eye), glm::distance(eye, at) + 0.07f))
      if (hit.distance > 0 && !hit.collider->isTrigger) ++frames;
  };
}

// A held tool stays on the player's side of the window walked up to, and goes back to its place
// in the hand once there is room again.
TEST_F(ScriptPlayerCommands, AHeldToolNeverPokesThroughTheWallInFront) {
  StartGame();
  ASSERT_EQ(Run("press ToolsButton\nframes 2\npress Tool_DustBin\nframes 2\n"), ScriptRunner::Status::Done)
      << script_.error();
  engine::GameObject* bin = engine::script_actions::FindTarget(engine(), "ToolHolder/Dust Bin");
  ASSERT_TRUE(bin && bin->activeInHierarchy());
  engine::Transform& holder = *bin->transform().parent();
  const Vec3 rest = holder.localPosition.get();
  int throughTheGlass = 0;
  // Inside the front window, facing it squarely, and walking into it.
  MovePlayerTo({8, 0, -8.5f});
  // A step back from the window before the walk: the guard's place stands beside it.
  ASSERT_EQ(Run("look-at BankPremises/Building/Windows/Glass_1\nkey W 3\n", CountToolThroughSurfaces(*bin, throughTheGlass)),
            ScriptRunner::Status::Done)
      << script_.error();
  EXPECT_EQ(throughTheGlass, 0) << "frames with the dust bin in or beyond the glass";
  EXPECT_LT(glm::length(holder.localPosition.get()), glm::length(rest)) << "pulled in before the glass";
  ASSERT_EQ(Run("key S 1.5\nframes 2\n"), ScriptRunner::Status::Done) << script_.error();
  EXPECT_NEAR(glm::distance(holder.localPosition.get(), rest), 0, 1e-4f) << "back in the hand with room again";
}

// The empty hand walked up to the window: the tool taken out there is drawn on the player's side
// of the glass from its first frame.
TEST_F(ScriptPlayerCommands, AToolTakenOutAtTheWindowIsNeverBeyondIt) {
  StartGame();
  engine::Transform* held = GameController::instance->toolParent->transform().Find("Dust Bin");
  ASSERT_TRUE(held && !held->gameObject()->activeInHierarchy());
  engine::GameObject* bin = held->gameObject();
  int throughTheGlass = 0;
  MovePlayerTo({8, 0, -8.5f});
  ASSERT_EQ(Run("look-at BankPremises/Building/Windows/Glass_1\nkey W 3\npress ToolsButton\nframes 2\n"
                "press Tool_DustBin\nframes 3\n",
                CountToolThroughSurfaces(*bin, throughTheGlass)),
            ScriptRunner::Status::Done)
      << script_.error();
  ASSERT_TRUE(bin->activeInHierarchy());
  EXPECT_EQ(throughTheGlass, 0) << "frames with the dust bin in or beyond the glass";
}

TEST_F(ScriptPlayerCommands, ALockedDoorAnswersATapWithLockedAndAnOpenOneLetsThePlayerThrough) {
  StartGame();
  auto* vault = engine().Find("VaultDoor")->GetComponent<DoorOpen>();
  ASSERT_EQ(Run("walk-to VaultDoor\nlook-at VaultDoor\nframes 10\n"), ScriptRunner::Status::Done) << script_.error();
  EXPECT_EQ(HoverText(), "Vault Door");
  bool saidLocked = false;
  ASSERT_EQ(Run("key E\nframes 60\n", [&] { saidLocked = saidLocked || HoverText() == "Locked"; }), ScriptRunner::Status::Done)
      << script_.error();
  EXPECT_FALSE(vault->isOpen);
  EXPECT_TRUE(saidLocked);
  ASSERT_EQ(Run("walk-to Office 40\n"), ScriptRunner::Status::Done) << script_.error();
  EXPECT_LT(Feet().x, -14) << "through the office's sliding door";
  EXPECT_TRUE(engine().Find("OfficeDoor")->GetComponent<DoorOpen>()->isOpen) << "held open while the player stands by it";
}

TEST_F(ScriptPlayerCommands, CommandsThatCannotFinishSayWhy) {
  StartGame();
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"touch Safe_0", "s:1: touch: 'Safe_0' is hidden behind '"},
      {"touch Tree_0", "s:1: touch: 'Tree_0' is not on the screen of camera 'Main Camera'"},
      {"walk-to Locker_05 3", "s:1: walk-to: 'Locker_05' not reached in 3 s"},
      // The path leads through the manager room's door, which is locked.
      {"walk-to ManagerRoom/Desk", "s:1: walk-to: 'ManagerRoom/Desk' not reached: the player is stuck at "},
      {"walk-to Nowhere", "s:1: walk-to: no active object named 'Nowhere'"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.line), ScriptRunner::Status::Failed) << c.line;
    EXPECT_EQ(script_.error().rfind(c.error, 0), 0u) << c.line << ": " << script_.error();
  }
  Step(3);
  auto& input = engine::InputSystem::Of(engine());
  EXPECT_FALSE(input.GetKey(engine::Key::W)) << "a failed walk lets go of the key";
  EXPECT_EQ(input.touchCount(), 0) << "and of the look pad";
}

}  // namespace
