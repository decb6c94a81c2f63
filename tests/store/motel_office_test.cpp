// The motel office's single-car loop in the real game scene: it opens by the player's level, a car
// brings a guest who waits in the office, a tap opens the room panel, the stay pays its rent and
// the next car comes 5 s plus the interval later.
#include <gtest/gtest.h>

#include <cmath>

#include "core/game_controller.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "store/customer.h"
#include "store/customer_controller.h"
#include "store/customer_interaction.h"
#include "store/vehicle_controller.h"
#include "support/bank_scene_test.h"
#include "ui/hud_motel.h"

using namespace game;

namespace {

class MotelOffice : public testing_support::BankSceneTest {
 protected:
  void StartAtLevel(int level) {
    SeedFinishedTutorial();
    BootMenu();
    Player().playerLevel = level;
    EnterGame();
    StepUntilStarted();
    DismissLevelUp();
    ASSERT_NE(VehicleController::instance, nullptr);
  }
  VehicleController& Cars() { return *VehicleController::instance; }
  Customer* Guest() { return Cars().customerController->currentSpawnCharacter.get(); }
  bool PanelShown() {
    auto& panel = HudMotel::instance->customerRequestPanel.panel;
    return panel && panel->activeInHierarchy();
  }
  double Now() { return engine::GameTime().time(); }
  // Inside the office beside the guests' way in, in reach of the desk and the door.
  void StandInOffice() { MovePlayerTo({40.4f, 0, -38.6f}); }
  void TapGuest() { Run("tap " + Guest()->gameObject()->name + "\n"); }
  void PressPanel(const char* button) {
    engine::GameObject* b = HudMotel::instance->customerRequestPanel.panel->transform().Find(button)->gameObject();
    ASSERT_TRUE(FingerPress(*b)) << button;
    Step(2);
  }
  bool WaitForWaitingGuest() {
    return StepUntil([&] { return Guest() && Guest()->state == CustomerState::WaitingInOffice; }, 60 * 200);
  }
};

TEST_F(MotelOffice, BelowItsLevelTheOfficeRequestsNoCar) {
  StartAtLevel(5);
  ASSERT_EQ(Cars().openAtLevel, 6) << "the office opens after the store's level 5";
  EXPECT_FALSE(Cars().isOpen);
  EXPECT_FALSE(Cars().carRequested);
  StepSeconds(Cars().spawnInterval + 2);
  EXPECT_FALSE(Cars().currentCar);
}

// One stay from the tap to the next car: the panel stays shut for a walking guest, opens for a
// waiting one, the rent of 250 is paid and shown after 30 s, and the next car comes 155 s after
// the guest was sent to its room.
TEST_F(MotelOffice, ARoomedGuestPaysItsRentAndTheNextCarComes155SecondsLater) {
  StartAtLevel(6);
  ASSERT_TRUE(Cars().isOpen);
  StandInOffice();
  ASSERT_TRUE(StepUntil([&] { return Guest() != nullptr; }, 60 * 90)) << "the first car comes after the interval";
  engine::Ref<engine::GameObject> firstCar = Cars().currentCar;
  ASSERT_TRUE(firstCar);
  const engine::Vec3 stop = Cars().carPaths[0].pathPositions.back()->transform().position();
  EXPECT_LT(glm::distance(firstCar->transform().position(), stop), 0.11f) << "the car stopped at its kerb stop";
  EXPECT_EQ(Guest()->lastNodePosition.get(), Cars().carPaths[0].pathPositions.back().get());

  ASSERT_TRUE(StepUntil([&] {
    const engine::Vec3 d = Guest()->transform()->position() - engine::Vec3{40.4f, 0, -38.6f};
    return std::hypot(d.x, d.z) < 2.5f;
  }, 60 * 30));
  ASSERT_EQ(Guest()->state, CustomerState::Walking);
  TapGuest();
  EXPECT_FALSE(PanelShown()) << "a guest still walking to the office opens no panel";

  ASSERT_TRUE(WaitForWaitingGuest());
  Run("look-at " + Guest()->gameObject()->name + "\nframes 2\n");
  EXPECT_EQ(testing_support::DrawnText(engine(), Hud().messages.hoverItemNameText), "Customer");
  TapGuest();
  ASSERT_TRUE(PanelShown());
  Guest()->RoomRent = 250;
  Cars().spawnInterval = 120;
  const int cash = Player().playerCash;
  PressPanel("Assign");
  const double sent = Now();
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Guest()->state, CustomerState::InRoom);

  engine::Ref<Customer> guest = Guest();
  ASSERT_TRUE(StepUntil([&] { return !guest || guest->state == CustomerState::ReadyToGoBack; }, 60 * 40));
  EXPECT_NEAR(Now() - sent, 30, 0.05);
  EXPECT_EQ(Player().playerCash, cash + 250);
  EXPECT_EQ(testing_support::DrawnText(engine(), Hud().messages.instructionsText), "250$ Room Rent Collected");

  ASSERT_TRUE(StepUntil([&] { return !firstCar; }, 60 * 60)) << "the guest gets back in and the car drives out";
  EXPECT_FALSE(guest) << "the guest is removed at its car";
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(Cars().currentCar); }, 60 * 160));
  EXPECT_NEAR(Now() - sent, 155, 0.05);
  EXPECT_EQ(Player().playerCash, cash + 250) << "one rent per stay";
}

// A path of one point: the car is created there, stays there and the guest starts there. Declined,
// that guest walks back and the car leaves; a guest tapped with the guest book in hand gets a
// message and no panel.
TEST_F(MotelOffice, AOnePointPathAndADeclinedGuest) {
  StartAtLevel(1);
  Cars().carPaths[0].pathPositions = {Cars().carPaths[0].pathPositions.back()};
  Cars().spawnInterval = 1;
  Cars().SpawnCar();
  Cars().SpawnCar();  // the same request
  ASSERT_TRUE(StepUntil([&] { return Guest() != nullptr; }, 60 * 15));
  const engine::Vec3 stop = Cars().carPaths[0].pathPositions[0]->transform().position();
  EXPECT_LT(glm::distance(Cars().currentCar->transform().position(), stop), 0.11f);
  EXPECT_LT(glm::distance(Guest()->transform()->position(), stop), 0.2f) << "the guest starts at the path's one point";
  EXPECT_EQ(engine().FindObjectsOfType<Customer>().size(), 1u) << "two requests made one car and one guest";

  StandInOffice();
  ASSERT_TRUE(WaitForWaitingGuest());
  Run("tap GuestBook\n");
  EXPECT_EQ(GameController::instance->currentPicketItem.get(), engine().Find("GuestBook"));
  EXPECT_TRUE(engine().Find("BookMarker")) << "taking the book shows its marker";
  TapGuest();
  EXPECT_EQ(Message(), "Through Item");
  EXPECT_FALSE(PanelShown());

  Run("press InteractButton\nwait 1\n");  // aimed at nothing: the book is thrown
  ASSERT_FALSE(GameController::instance->currentPicketItem);
  TapGuest();
  ASSERT_TRUE(PanelShown());
  const int cash = Player().playerCash;
  PressPanel("Decline");
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Guest()->state, CustomerState::ReadyToGoBack);
  engine::Ref<engine::GameObject> car = Cars().currentCar;
  ASSERT_TRUE(StepUntil([&] { return !car; }, 60 * 30)) << "the declined guest's car leaves";
  EXPECT_EQ(Player().playerCash, cash) << "no rent without a stay";
  EXPECT_TRUE(Cars().carRequested) << "the next car is on its way";
}

}  // namespace
