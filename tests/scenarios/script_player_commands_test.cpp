// The script's player commands in the real game scene: walking along the navigation mesh, turning
// the view with the look pad, and their errors.
#include <gtest/gtest.h>

#include "core/game_controller.h"
#include "engine/core/engine.h"
#include "engine/core/script_runner.h"
#include "engine/physics/physics.h"
#include "premises/player_interaction.h"
#include "support/game_scene_test.h"

using namespace game;
using engine::ScriptRunner;
using testing_support::GameSceneTest;

namespace {

class ScriptPlayerCommands : public GameSceneTest {
 protected:
  ScriptRunner::Status Run(const std::string& text, int maxFrames = 60 * 120) {
    script_ = ScriptRunner();
    EXPECT_TRUE(script_.Parse(text, "s")) << script_.error();
    for (int i = 0; i < maxFrames; ++i) {
      auto status = script_.Tick(engine());
      if (status != ScriptRunner::Status::Running) return status;
      Step();
    }
    return ScriptRunner::Status::Running;
  }
  engine::Vec3 Feet() { return engine().Find("PlayerBody")->transform().position(); }
  ScriptRunner script_;
};

TEST_F(ScriptPlayerCommands, LookAtRestsTheCrosshairOnTheObject) {
  StartGame();
  ASSERT_EQ(Run("press TapCatcher\nlook-at Lamp\nframes 2\n"), ScriptRunner::Status::Done) << script_.error();
  const engine::Transform& view = *PlayerInteraction::instance->transform();
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast(view.position(), view.forward(), hit, 100));
  EXPECT_EQ(hit.gameObject()->name, "Lamp");
}

TEST_F(ScriptPlayerCommands, WalkToStopsWithinReach) {
  StartGame();
  ASSERT_EQ(Run("press TapCatcher\nwalk-to Lamp 20\nlook-at Lamp\nkey E\nframes 20\n"), ScriptRunner::Status::Done) << script_.error();
  EXPECT_EQ(GameController::instance->currentPicketItem.get(), engine().Find("Lamp"));
}

}  // namespace
