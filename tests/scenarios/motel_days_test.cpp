// Several game days with the motel and the supermarket open and the player behind the motel's
// counter giving rooms (and declining every fourth guest): no motel car or guest stands still
// while it should be moving, and no bay is held without its car or by two.
//
// CI runs three game days; LARKFIELD_MOTEL_RUN_MINUTES sets another length.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/script_runner_player.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_press.h"
#include "store/customer_manager.h"
#include "store/customer_movement.h"
#include "store/super_store_customer.h"
#include "store/super_store_manager.h"
#include "store/vehicle.h"
#include "support/bank_scene_test.h"
#include "support/run_length.h"

using namespace game;

namespace {

// Plays the game in quarter-second steps and checks the motel after each one. A step presses the
// room panel's button when it is there, compares the cars in each bay with the bay's occupied
// flag, and hands cars and guests to Watch. Watch keeps one stillness clock per object in seen_,
// which lasts for the whole test. The store must be bought and opened before the loop, because the
// last check expects its customers.
double RunMinutes() { return testing_support::RunLength("LARKFIELD_MOTEL_RUN_MINUTES", 12); }

class MotelDaysTest : public testing_support::BankSceneTest {
 protected:
  // The index fills the high 32 bits and the generation the low ones, so objects that differ in
  // either get separate clocks. Index 2 with generation 5 gives 8589934597.
  static uint64_t Key(const engine::Object* o) { return uint64_t{o->Id().index} << 32 | o->Id().generation; }
  struct Seen {
    engine::Vec3 at;
    double still = 0;
  };
  void Watch(const engine::Behaviour* figure, bool moving, double dt, const char* what) {
    Seen& seen = seen_[Key(figure)];
    const engine::Vec3 at = figure->transform()->position();
    // The remembered spot stays where the clock started, so slow movement adds up: at 0.02 a step
    // the distance is 0.06 on the third step and the clock restarts. A figure that is not meant to
    // move restarts it at once.
    if (!moving || glm::distance(seen.at, at) > 0.05f) seen = {at, 0};
    else seen.still += dt;
    // With steps of 0.25 s, the 160th still step in a row reaches 40 and fails.
    EXPECT_LT(seen.still, 40) << what << " " << figure->gameObject()->name << " stands still while it should move";
    worst_ = std::max(worst_, seen.still);
  }
  void OpenTheStore() {
    SuperStoreManager& hub = *SuperStoreManager::instance;
    // Exactly the price of the store plus its first counter, set before the purchase is tried.
    Player().playerCash = hub.superStorePrice + hub.posCounters[0].Cost;
    ASSERT_TRUE(hub.OnPurchaseSuperStore());
    for (int i = 0; i < 200; ++i) {
      auto item = std::make_shared<SuperStoreItems>();
      item->rackId = -1;
      item->sellingPrice = 2.5f;
      hub.OnAddItem(item);
    }
    hub.OpenSuperStore(true);
  }
  std::map<uint64_t, Seen> seen_;
  double worst_ = 0;
};

TEST_F(MotelDaysTest, NoMotelCarOrGuestIsStuckAndEveryBayHeldHasItsOneCar) {
  StartGame();
  ASSERT_TRUE(CustomerManager::instance && SuperStoreManager::instance);
  // The higher of the two required levels meets both.
  Player().playerLevel = std::max(CustomerManager::instance->motelOpenLevel, SuperStoreManager::instance->superStoreReqLevel);
  OpenTheStore();
  Step(2);
  DismissLevelUp();
  CustomerManager& motel = *CustomerManager::instance;
  MovePlayerTo({19.3f, 0, -52.4f});  // behind the reception's counter

  std::set<uint64_t> guests;
  int served = 0, cars = 0;
  std::set<uint64_t> carsSeen;
  const double step = 0.25, seconds = RunMinutes() * 60;
  for (double t = 0; t < seconds; t += step) {
    StepSeconds(step);
    if (engine::script_actions::FindTarget(engine(), "HUDCanvas/LevelUpPanel")) DismissLevelUp();
    // The panel is up while a guest waits at the counter.
    if (engine::GameObject* button = engine::script_actions::FindTarget(
            engine(), served % 4 == 3 ? "HUDCanvas/GamePanels/RoomRequestPanel/Decline" : "HUDCanvas/GamePanels/RoomRequestPanel/Assign")) {
      ASSERT_TRUE(FingerPress(*button)) << "at " << t << " s";
      // The count rises only with a press, so the choice of button holds while no guest waits: 0,
      // 1 and 2 look for Assign, 3 for Decline, 4 for Assign again.
      ++served;
    }
    std::map<int, int> carsPerBay;
    for (Vehicle* car : engine::FindObjectsOfType<Vehicle>()) {
      // insert reports true only for a new key, so a car seen in many steps counts once.
      cars += carsSeen.insert(Key(car)).second;
      const bool leaving = car->vehicleStatus == Vehicle::VehicleStatus::Reversed || car->vehicleStatus == Vehicle::VehicleStatus::MovingOut;
      // A car on its way out no longer counts for its bay, so the bay has to be marked free by
      // then.
      if (!leaving) ++carsPerBay[car->parkingIndex];
      Watch(car, car->vehicleStatus != Vehicle::VehicleStatus::Parked, step, "car");
    }
    for (size_t bay = 0; bay < motel.parkingPoints.size(); ++bay) {
      // A bay without a car reads as 0 here, and two cars sharing one read as 2, which fails for
      // either flag value.
      const int n = carsPerBay[static_cast<int>(bay)];
      EXPECT_EQ(n, motel.parkingPoints[bay].isOccupied ? 1 : 0) << "bay " << bay << " at " << t << " s";
    }
    for (CustomerMovement* guest : engine::FindObjectsOfType<CustomerMovement>()) {
      guests.insert(Key(guest));
      Watch(guest, guest->walking, step, "guest");
    }
    // EXPECT failures do not end the loop, so without this one fault could be reported again at
    // every later step.
    if (HasFailure()) break;
  }
  RecordProperty("served", served);
  RecordProperty("cars", cars);
  RecordProperty("longestStillSeconds", static_cast<int>(worst_));
  // A run of 12 minutes must serve at least 18 guests, declined ones included.
  EXPECT_GE(served, static_cast<int>(RunMinutes() * 1.5)) << "guests keep coming and are served";
  EXPECT_GT(engine::FindObjectsOfType<SuperStoreCustomer>().size(), 0u) << "the store was open beside it";
}

}  // namespace
