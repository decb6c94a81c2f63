// Store cars in the real game scene: the drive a car is given, the bays it takes, its shopper put
// into the car queue a second after parking (again every 2 s while the queue is full), the shopper's
// counter spot, wish list and walk, and the car leaving its bay afterwards.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/script_runner_player.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "premises/door_open.h"
#include "store/store_car_shopper.h"
#include "store/super_store_customer.h"
#include "store/super_store_manager.h"
#include "store/super_store_parking.h"
#include "store/super_store_vehicle.h"
#include "support/bank_scene_test.h"

using namespace game;

namespace {

// Fixture for following one store car at a time or several at once. SetUp starts the game and
// finds the car park, OpenStore stocks the store and silences its timers, and the tests then call
// SendCar themselves and watch the car, its bay and its shopper through the hub's lists.
class StoreCar : public testing_support::BankSceneTest {
 protected:
  void SetUp() override {
    BankSceneTest::SetUp();
    StartGame();
    ASSERT_NE(SuperStoreManager::instance, nullptr);
    ASSERT_TRUE(Hub().isDataInitialized);
    // front() needs the scene to hold at least one SuperStoreParking, as it is undefined on an
    // empty list.
    lot_ = engine().FindObjectsOfType<SuperStoreParking>().front();
  }
  SuperStoreManager& Hub() { return *SuperStoreManager::instance; }
  SuperStoreParking& Lot() { return *lot_; }
  engine::GameObject* Point(const std::string& name, engine::Vec3 at) {
    engine::GameObject* o = engine().CreateObject(name);
    o->transform().SetPosition(at);
    return o;
  }
  // The store open with counter 0 bought and `products` standing on no rack; the car park's own
  // timer held off so the test sends its cars.
  void OpenStore(int products) {
    Hub().posCounters[0].isActive = true;
    for (int i = 0; i < products; ++i) {
      auto item = std::make_shared<SuperStoreItems>();
      item->rackId = -1;
      item->sellingPrice = 2;
      // Products go in through OnAddItem and are counted in storeItemsList, so a test can check
      // that what a shopper takes has left the stock.
      Hub().OnAddItem(item);
    }
    Hub().startSpawning = true;
    // Both timers are pushed far beyond a test's length. A shopper or car sent by either would
    // take spots, bays and products that the tests count.
    Hub().spawningTimer = 1e9f;  // no shopper of the hub's own
    Lot().spawningTimer = 1e9f;
  }
  SuperStoreParking* lot_ = nullptr;
};

TEST_F(StoreCar, TheLotsBaysAndCarQueueAreTheHubsAndARouteRunsIntoTheBay) {
  ASSERT_EQ(Hub().parkingPoints.size(), 4u);
  ASSERT_EQ(Hub().counterQueue.size(), 3u);
  const VehicleParkingPoint& bay = Hub().parkingPoints[2];
  ASSERT_TRUE(bay.parkingReachPoints && bay.parkingPoint);

  engine::GameObject* a = Point("RouteA", {-60, 0, -29});
  engine::GameObject* b = Point("RouteB", {-54, 0, -29});
  auto* car = engine::Instantiate("store_car_0")->GetComponent<SuperStoreVehicle>();
  // The null between the two points must be dropped from the route, not kept as a stop.
  car->OnSpawnNewVehicle(0, 2, 7, {a, nullptr, b}, {});
  std::vector<engine::GameObject*> expected{a, b};
  for (engine::Transform* child : bay.parkingReachPoints->transform().children()) expected.push_back(child->gameObject());
  expected.push_back(bay.parkingPoint);
  std::vector<engine::GameObject*> route;
  for (const auto& p : car->vehicleRoute) route.push_back(p.get());
  EXPECT_EQ(route, expected) << "the route, then the bay's approach points in order, then the bay";
  EXPECT_EQ(car->transform()->position(), a->transform().position());
  // The car is placed on the first route point, so it heads for the second, index 1, from the
  // start.
  EXPECT_EQ(car->targetPoint.get(), b);
  EXPECT_EQ(car->traverseCount, 1);
  EXPECT_EQ(car->vehicleStatus, VehicleStatus::MovingIn);
  EXPECT_EQ(car->vehicleIndex, 7);

  // The second call names another car, bay and index, so any of them taking effect would differ
  // from the first set-up. Bay 2 and the full route must remain.
  car->OnSpawnNewVehicle(1, 0, 8, {b}, {});  // a second set-up changes nothing
  EXPECT_EQ(car->parkingIndex, 2);
  EXPECT_EQ(car->vehicleRoute.size(), expected.size());
}

TEST_F(StoreCar, CarsTakeTheLowestFreeBayAndNoneWhenEveryBayIsTaken) {
  OpenStore(4);
  std::vector<SuperStoreVehicle*> cars;
  // All four are sent without a frame in between, so a bay has to be marked as taken inside
  // SendCar. Marked only on arrival, each car would be given bay 0.
  for (int i = 0; i < 4; ++i) cars.push_back(Lot().SendCar(Hub()));
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(cars[static_cast<size_t>(i)], nullptr);
    EXPECT_EQ(cars[static_cast<size_t>(i)]->parkingIndex, i);
    EXPECT_TRUE(Hub().parkingPoints[static_cast<size_t>(i)].isOccupied) << "taken when handed out";
  }
  EXPECT_EQ(Lot().SendCar(Hub()), nullptr);
  // Still four, so the refused call returned null without leaving a car in the scene.
  EXPECT_EQ(engine().FindObjectsOfType<SuperStoreVehicle>().size(), 4u);
}

TEST_F(StoreCar, AParkedCarWaitsForACarQueueSpotEveryTwoSecondsThenItsShopperShopsAndTheCarLeaves) {
  OpenStore(3);
  std::vector<engine::GameObject*> holders;
  for (CounterPoint& spot : Hub().counterQueue) {
    // Each spot gets a living object as well as its flag, because a spot whose shopper is gone is
    // freed, as the end of this test checks.
    holders.push_back(Point("Holder", {0, 0, 0}));
    spot.isOccupied = true;
    spot.queCustomerRef = holders.back();
  }
  SuperStoreVehicle* car = Lot().SendCar(Hub());
  ASSERT_NE(car, nullptr);
  // The car is destroyed when it has driven off, and the Ref then reads as false. The plain
  // pointer must not be used after that.
  engine::Ref<engine::GameObject> carObject = car->gameObject();
  ASSERT_TRUE(StepUntil([&] { return car->vehicleStatus == VehicleStatus::Parked; }, 60 * 30));
  const double parked = engine::GameTime().time();
  EXPECT_EQ(car->transform()->position(), Hub().parkingPoints[0].parkingPoint->transform().position());

  // Tries at 1 s and 3 s; the spot frees at 3.5 s; the try at 5 s puts the shopper in.
  StepSeconds(3.5);
  EXPECT_FALSE(car->broughtShopper) << "a full car queue holds the shopper back";
  // The middle spot is freed, so the shopper has to search the queue for it and cannot just take
  // the first.
  ReleasePoint(Hub().counterQueue[1]);
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(car->broughtShopper); }, 60 * 3));
  // The first try at 1 s plus two waits of 2 s make 5 s. The spot has been free since 3.5 s, but
  // nobody looks before the next try.
  EXPECT_NEAR(engine::GameTime().time() - parked, 5, 0.05);

  engine::Ref<engine::GameObject> shopperObject = car->broughtShopper;
  auto* shopper = shopperObject->GetComponent<SuperStoreCustomer>();
  EXPECT_EQ(Hub().counterQueue[1].queCustomerRef.get(), shopperObject.get()) << "the car queue's free spot";
  EXPECT_EQ(shopper->counterIndex, 0);
  // The shopper holds two spots at once. Its queueIndex counts in the queue of the till, not in
  // the car queue, where it stands at index 1.
  EXPECT_EQ(Hub().posCounters[0].CounterQueue[static_cast<size_t>(shopper->queueIndex)].queCustomerRef.get(),
            shopperObject.get())
      << "a spot in the counter's queue too";
  EXPECT_EQ(car->vehicleStatus, VehicleStatus::Reversed) << "the car backs out at once";
  EXPECT_FALSE(Hub().parkingPoints[0].isOccupied) << "its bay is free from then on";

  ASSERT_TRUE(StepUntil([&] { return shopper->customerStatus == CustomerStatus::AtCounter; }, 60 * 60))
      << "it walks in from the car park and up to the till";
  EXPECT_FALSE(shopper->customerWishList.empty());
  // Products are moved, not copied: with one on the wish list two stay in stock, and the sum
  // remains 3.
  EXPECT_EQ(shopper->customerWishList.size() + Hub().storeItemsList.size(), 3u) << "its products come from the stock";
  ASSERT_TRUE(StepUntil([&] { return !carObject; }, 60 * 30)) << "the car drives off by its route";

  engine::Destroy(shopperObject.get());
  // The spot is freed by the game's own update, which needs frames to notice that the shopper is
  // gone.
  Step(2);
  EXPECT_FALSE(Hub().counterQueue[1].isOccupied) << "a shopper gone frees its car-queue spot";
  // Its holder still lives, so clearing up after the lost shopper must leave this spot alone.
  EXPECT_TRUE(Hub().counterQueue[0].isOccupied);
}

TEST_F(StoreCar, ACarParkedWhenTheStoreClosesLeavesWithItsShopperAndGivesBackItsProducts) {
  OpenStore(2);
  SuperStoreVehicle* car = Lot().SendCar(Hub());
  // A car set up with products promised to its shopper.
  car->customerWishList = {Hub().storeItemsList.back()};
  Hub().storeItemsList.pop_back();
  ASSERT_TRUE(StepUntil([&] { return car->vehicleStatus == VehicleStatus::Parked; }, 60 * 30));
  // Closed after parking but before the first try at 1 s, so that try is the one that finds the
  // store shut. The 1.2 s below just pass it.
  Hub().startSpawning = false;
  StepSeconds(1.2);
  EXPECT_EQ(car->vehicleStatus, VehicleStatus::Reversed);
  EXPECT_FALSE(car->broughtShopper);
  EXPECT_FALSE(Hub().parkingPoints[0].isOccupied);
  // One product left in stock plus the one handed back makes 2.
  EXPECT_EQ(Hub().storeItemsList.size(), 2u) << "its products are unsold stock again";
}

// The store's sliding door opens for a shopper walking in from the car park, not only for the
// player, and closes behind it.
TEST_F(StoreCar, TheSlidingDoorOpensForAShopperWalkingInAndClosesBehindIt) {
  OpenStore(2);
  DoorOpen* door = Hub().superMarketDoor.get();
  ASSERT_NE(door, nullptr);
  door->isLock = false;  // the store bought
  engine::GameObject* panel = engine::script_actions::FindTarget(engine(), "SuperStoreDoor/PanelLeft");
  ASSERT_NE(panel, nullptr);
  engine::Transform& left = panel->transform();
  SuperStoreVehicle* car = Lot().SendCar(Hub());
  ASSERT_NE(car, nullptr);
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(car->broughtShopper); }, 60 * 40));
  engine::Ref<engine::GameObject> shopper = car->broughtShopper;
  EXPECT_FALSE(door->isOpen) << "shut while the shopper is still by the car";
  // Remembers that the door was open at some moment. It may shut again before the shopper reaches
  // the till, so looking only at the end would miss it.
  bool slidOpen = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        // The left panel slides towards negative x: below -2.8 it counts as open, and above -1.1,
        // checked at the end, as shut. The wide gap keeps a half-open door from passing as either.
        slidOpen = slidOpen || left.localPosition.get().x < -2.8f;
        return shopper->GetComponent<SuperStoreCustomer>()->customerStatus == CustomerStatus::AtCounter;
      },
      60 * 60));
  EXPECT_TRUE(slidOpen) << "the panels slid apart as the shopper came through";
  StepSeconds(3);
  EXPECT_FALSE(door->isOpen) << "shut again once the shopper is inside";
  EXPECT_GT(left.localPosition.get().x, -1.1f);
}

}  // namespace
