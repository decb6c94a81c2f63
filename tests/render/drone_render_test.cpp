// A delivery drawn: the drone with its box under it on the way in, then the landed box glowing on
// the pavement with its label and the HUD's cash box offer. Each is checked to cover part of the
// frame, by the same frame drawn without it.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/animation/animator.h"
#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "render/scene_render_test.h"
#include "services/drone.h"
#include "services/monetization_manager.h"
#include "services/moneyboxes.h"
#include "services/rotatereward.h"
#include "support/bank_scene_test.h"
#include "ui/money_box_rv_panel.h"

using namespace game;

namespace {

class DroneRenderTest : public testing_support::SceneRenderTest<testing_support::BankSceneTest> {
 protected:
  // The player's spending goes from 499 to 500 with one more cash spent.
  void SpendTheFiveHundredth() {
    Player().playerTotalSpending = 499;
    Player().playerCash = 100;
    PlayerDataManager::instance->UpdateCash(-1);
  }
  // Steps until the delivered box has landed; null when it did not.
  Moneyboxes* StepUntilLanded() {
    const bool landed = StepUntil([&] {
      auto boxes = engine().FindObjectsOfType<Moneyboxes>();
      return !boxes.empty() && boxes.front()->IsLanded();
    }, 60 * 60);
    return landed ? engine().FindObjectsOfType<Moneyboxes>().front() : nullptr;
  }
};

TEST_F(DroneRenderTest, TheDroneCarriesItsBoxInAndTheLandedBoxGlowsUnderItsLabel) {
  SeedFinishedTutorial();
  StartGame();
  MonetizationManager& manager = *MonetizationManager::instance;
  manager.droneSpawnPoints.resize(1);  // the path from the west end of the street
  SpendTheFiveHundredth();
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

  Moneyboxes* delivered = StepUntilLanded();
  ASSERT_NE(delivered, nullptr);
  Moneyboxes& box = *delivered;
  const std::string name = box.gameObject()->name;
  StepSeconds(0.5);
  Run("walk-to " + name + "\nlook-at " + name + "\nframes 2");
  const engine::Bitmap landed = renderer_->Capture();
  Keep(landed, "reward_box.png");
  EXPECT_TRUE(MoneyBoxRVPanel::instance->moneyBoxPanel.shown) << "looking at it offers it";
  EXPECT_GT(Covered(box.gameObject(), landed), 300) << "the box, its glow and its label";
}

// The landed briefcase, held still with its glow off, drawn with its lid shut and then lifted open:
// the lid's pixels around the box change.
TEST_F(DroneRenderTest, ALandedBoxsLidIsDrawnLiftedOpen) {
  SeedFinishedTutorial();
  StartGame();
  MonetizationManager& manager = *MonetizationManager::instance;
  manager.droneSpawnPoints.resize(1);
  manager.safe = manager.briefcase;
  SpendTheFiveHundredth();
  Moneyboxes* delivered = StepUntilLanded();
  ASSERT_NE(delivered, nullptr);
  Moneyboxes& box = *delivered;
  const std::string name = box.gameObject()->name;
  box.gameObject()->GetComponent<Rotatereward>()->SetEnabled(false);  // held still for the pictures
  box.glowEffect->SetActive(false);
  box.dropEffect->SetActive(false);
  engine::Animator& lid = *box.lid->GetComponent<engine::Animator>();
  StartDrawing();
  // Aimed just over the box, at its label, so the offer card leaves the box in view.
  Run("walk-to " + name + "\nlook-at " + name + "/Canvas/Count\nframes 2");
  ASSERT_FALSE(MoneyBoxRVPanel::instance->moneyBoxPanel.shown);
  auto settledIn = [&](const char* state) {
    return StepUntil([&] { return lid.currentState() == state && lid.stateTime() > 0.5f; }, 5 * 60);
  };
  // The box's part of the frame: a square around its middle as wide as it looks.
  const engine::Camera& camera = *engine::Camera::main();
  const engine::Vec3 middle = camera.WorldToScreenPoint(box.transform()->position() + engine::Vec3(0, 0.3f, 0));
  const engine::Vec3 side = camera.WorldToScreenPoint(box.transform()->position() + engine::Vec3(0.5f, 0.3f, 0));
  const float half = std::abs(side.x - middle.x) + 20;
  auto aroundBox = [&](const engine::Bitmap& a, const engine::Bitmap& b) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        if (std::abs(static_cast<float>(x) - middle.x) > half || std::abs(static_cast<float>(a.height - y) - middle.y) > half) continue;
        const engine::Color p = a.At(x, y), q = b.At(x, y);
        n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.1f;
      }
    return n;
  };
  ASSERT_TRUE(settledIn("Closed"));
  const engine::Bitmap shut = renderer_->Capture();
  Step(1);
  const engine::Bitmap shutAgain = renderer_->Capture();
  ASSERT_TRUE(settledIn("Open"));
  const engine::Bitmap open = renderer_->Capture();
  Keep(shut, "reward_box_lid_shut.png");
  Keep(open, "reward_box_lid_open.png");
  const int still = aroundBox(shut, shutAgain);
  EXPECT_GT(aroundBox(shut, open), still + 200) << "the open lid is drawn (" << still << " pixels change on their own)";
}

}  // namespace
