// A delivery drawn: the drone with its box under it on the way in, then the landed box glowing on
// the pavement with its label and the HUD's cash box offer. Each is checked to cover part of the
// frame, by the same frame drawn without it.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "render/scene_render_test.h"
#include "services/drone.h"
#include "services/monetization_manager.h"
#include "services/moneyboxes.h"
#include "support/bank_scene_test.h"
#include "ui/money_box_rv_panel.h"

using namespace game;

namespace {

using DroneRenderTest = testing_support::SceneRenderTest<testing_support::BankSceneTest>;

TEST_F(DroneRenderTest, TheDroneCarriesItsBoxInAndTheLandedBoxGlowsUnderItsLabel) {
  SeedFinishedTutorial();
  StartGame();
  MonetizationManager& manager = *MonetizationManager::instance;
  manager.droneSpawnPoints.resize(1);  // the path from the west end of the street
  Player().playerTotalSpending = 499;
  Player().playerCash = 100;
  PlayerDataManager::instance->UpdateCash(-1);
  Drone& drone = *manager.deliveryDrone->GetComponent<Drone>();
  ASSERT_TRUE(StepUntil([&] { return drone.gameObject()->activeSelf() && drone.currentPointIndex == 2; }, 60 * 60));
  StepSeconds(1);
  drone.SetMovement(false);  // held still for the picture
  StartDrawing();
  Run("look-at Drone\nframes 2");
  const engine::Bitmap flying = renderer_->Capture();
  Keep(flying, "drone_flying.png");
  EXPECT_GT(Covered(drone.gameObject(), flying), 150) << "the drone and its box stand out against the street";
  drone.SetMovement(true);

  ASSERT_TRUE(StepUntil([&] {
    auto boxes = engine().FindObjectsOfType<Moneyboxes>();
    return !boxes.empty() && boxes.front()->IsLanded();
  }, 60 * 60));
  Moneyboxes& box = *engine().FindObjectsOfType<Moneyboxes>().front();
  const std::string name = box.gameObject()->name;
  StepSeconds(0.5);
  Run("walk-to " + name + "\nlook-at " + name + "\nframes 2");
  const engine::Bitmap landed = renderer_->Capture();
  Keep(landed, "reward_box.png");
  EXPECT_TRUE(MoneyBoxRVPanel::instance->moneyBoxPanel.shown) << "looking at it offers it";
  EXPECT_GT(Covered(box.gameObject(), landed), 300) << "the box, its glow and its label";
}

}  // namespace
