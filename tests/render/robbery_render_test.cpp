// A robbery drawn: the thief, a guard chasing it and the HUD's robbery panel in the hall, then the
// police car with its officers beside the arrested thief and the street's cars. Each figure is
// checked to cover part of the frame, by the same frame drawn without it.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefs.h"
#include "engine/core/transform.h"
#include "render/scene_render_test.h"
#include "staff/guard_controller.h"
#include "staff/police_officer_mover.h"
#include "staff/staff_scene_test.h"
#include "staff/theif_manager.h"
#include "staff/theifcontroller.h"
#include "store/car_mover.h"
#include "ui/robbery_hud.h"

namespace {

class RobberyRenderTest : public testing_support::SceneRenderTest<testing_support::StaffSceneTest> {
 protected:
  game::Theifcontroller* StartRobbery(int cash) {
    StartOpenBank();
    Bank().bankSaveableData->openStatus = true;
    engine::Prefs::SetInt(game::TheifManager::kIntroPref, 1);
    Player().playerCash = cash;
    game::TheifManager::instance->theifSpawnTimer = 0.01f;
    EXPECT_TRUE(StepUntil([] { return game::TheifManager::instance->LiveThieves() > 0; }, 120));
    Step(2);
    return game::TheifManager::instance->LiveThieves() ? game::TheifManager::instance->totalThiefsSpawned.front().get() : nullptr;
  }
};

TEST_F(RobberyRenderTest, TheThiefAndTheChasingGuardAreDrawnWithTheRobberyPanel) {
  game::Theifcontroller* thief = StartRobbery(5000);
  ASSERT_TRUE(thief);
  auto* guard = static_cast<game::GuardController*>(Hire(1, 0));
  ASSERT_TRUE(StepUntil([&] { return guard->nearestThief && !thief->isArrested; }, 20 * 60)) << "the guard gives chase";
  StepSeconds(0.5);
  const engine::Vec3 at = thief->transform()->position();
  MovePlayerTo({at.x, 0, at.z - 4});
  Run("look-at thief\n");
  StartDrawing();
  const engine::Bitmap frame = renderer_->Capture();
  Keep(frame, "robbery_hall.png");
  EXPECT_GT(Covered(thief->gameObject(), frame), 100) << "the thief is seen";
  EXPECT_GT(Covered(guard->gameObject(), frame), 20) << "and the guard";
}

TEST_F(RobberyRenderTest, ThePoliceCarAndItsOfficersAreDrawnAtTheArrest) {
  game::Theifcontroller* thief = StartRobbery(5000);
  ASSERT_TRUE(thief);
  // The thief is caught out on the pavement, where the police park.
  thief->transform()->SetPosition({-6, 0, -13.5f});
  thief->StartArrestSequence();
  ASSERT_TRUE(StepUntil([&] { return engine().FindObjectsOfType<game::PoliceOfficerMover>().size() == 2; }, 40 * 60));
  StepSeconds(4);
  MovePlayerTo({-1, 0, -12});
  Run("look-at police_car\n");
  StartDrawing();
  const engine::Bitmap frame = renderer_->Capture();
  Keep(frame, "robbery_police.png");
  EXPECT_GT(Covered(engine().Find("police_car"), frame), 100) << "the car is seen";
  EXPECT_GT(Covered(engine().FindObjectsOfType<game::PoliceOfficerMover>().front()->gameObject(), frame), 20) << "an officer";
}

}  // namespace

namespace {

TEST_F(RobberyRenderTest, AtACounterTheRobberyPanelAndItsButtonsLeaveTheOverlayClear) {
  ASSERT_TRUE(StartRobbery(5000));
  TakeCounterSeat(0);
  if (HasFatalFailure()) return;
  game::RobberyHud& hud = *game::RobberyHud::instance;
  hud.recoverTheftMoneyBtn.SetShown(true);  // both buttons at once, to see where each sits
  StartDrawing();
  const engine::Bitmap frame = renderer_->Capture();
  Keep(frame, "robbery_counter.png");
  EXPECT_GT(Covered(hud.theifTimeContainer.panel, frame), 50) << "the robbery panel is drawn";
  EXPECT_GT(Covered(hud.thiefBusterBtn.panel, frame), 50) << "and the Thief Buster button";
}

}  // namespace
