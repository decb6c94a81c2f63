// The motel in the real game scene: it opens at its level, cars come at their delays into the
// lowest free bay, guests queue at reception and move up, the room panel gives rooms and declines,
// bays come free when a car starts reversing, and a restore never puts two cars in one bay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/game_manager.h"
#include "engine/core/engine.h"
#include "engine/core/script_runner_player.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/text_mesh.h"
#include "store/customer_manager.h"
#include "store/customer_movement.h"
#include "store/vehicle.h"
#include "support/bank_scene_test.h"

using namespace game;
using Status = CustomerMovement::CustomerStatus;
using CarStatus = Vehicle::VehicleStatus;

namespace {

// Fixture for the motel inside the running game. SetUp starts the game and clears the served mark,
// Open lets the motel start by itself, and AtSpot, WaitsAt and CarIn read the manager's own lists,
// where spot 0 of counterQueue is the counter. Tests that shorten parkingPoints or counterQueue do
// so before Open.
class Motel : public testing_support::BankSceneTest {
 protected:
  CustomerManager& M() { return *CustomerManager::instance; }

  void SetUp() override {
    BankSceneTest::SetUp();
    StartGame();
    ASSERT_NE(CustomerManager::instance, nullptr);
    // The served mark is kept in Prefs and not in the scene, so one left by an earlier test could
    // make IsCustomerServed true from the start.
    engine::Prefs::DeleteKey(CustomerManager::kServedPref);
  }
  // The player reaches the motel's level; it opens by itself and sends cars about every `delay` s.
  void Open(float delay = 1) {
    // Set before the level is raised, so the delay is already in place when the motel opens.
    M().appproxCustomerSpawnDelay = delay;
    Player().playerLevel = M().motelOpenLevel;
    Step(2);
    // A failed ASSERT leaves only this helper: the calling test runs on with the failure recorded.
    ASSERT_TRUE(M().startSpawning);
  }
  // Null means an empty spot or a holder without a CustomerMovement. The spot is not range
  // checked, so after counterQueue is cut to one entry only spot 0 may be asked for.
  CustomerMovement* AtSpot(size_t spot) {
    const auto& ref = M().counterQueue[spot].queCustomerRef;
    return ref ? ref->GetComponent<CustomerMovement>() : nullptr;
  }
  // Spot and guest must agree: the spot refers to the guest and the guest's own queueIndex names
  // the spot. A guest moved up in only one of the two does not count as waiting.
  bool WaitsAt(size_t spot, Status status) {
    CustomerMovement* guest = AtSpot(spot);
    return guest && guest->customerStatus == status && guest->queueIndex == static_cast<int>(spot);
  }
  std::vector<Vehicle*> Cars() { return engine::FindObjectsOfType<Vehicle>(); }
  // Goes by the car's own parkingIndex, not by its position or status, so a car still driving in
  // is found too.
  Vehicle* CarIn(int bay) {
    for (Vehicle* car : Cars())
      if (car->parkingIndex == bay) return car;
    return nullptr;
  }
  // Behind the reception's counter, where the room panel asks for the guest at the counter.
  void BehindCounter() { MovePlayerTo({19.3f, 0, -52.4f}); }
  ::testing::AssertionResult PressPanel(const std::string& button) {
    // The full path keeps a button of the same name on another panel from being pressed.
    engine::GameObject* object = engine::script_actions::FindTarget(engine(), "HUDCanvas/GamePanels/RoomRequestPanel/" + button);
    if (!object) return ::testing::AssertionFailure() << "no " << button;
    return FingerPress(*object);
  }
  // Waits for a guest at the counter and presses the panel's button for it.
  CustomerMovement* Serve(const std::string& button) {
    // EXPECT is used because gtest's ASSERT cannot leave a function that returns a value. The
    // result can therefore be null, and callers check it. The player must already stand behind the
    // counter.
    EXPECT_TRUE(StepUntil([&] { return WaitsAt(0, Status::AtCounter); }, 60 * 90));
    // Read before the press, because a served guest gives up spot 0 and the next one takes it.
    CustomerMovement* guest = AtSpot(0);
    EXPECT_TRUE(PressPanel(button));
    return guest;
  }
};

TEST(MotelDelays, TheNextCarComesWithinTwoSecondsOfTheAverageAndNeverBeforeNow) {
  // An average of 10 gives 8 to 12. For 1 the lower end would be 1 - 2 = -1 and is cut to 0,
  // leaving 0 to 3. For -5 each draw must be exactly 5.
  const struct {
    float d, low, high;
  } cases[] = {{1, 0, 3}, {10, 8, 12}, {-5, 5, 5}};
  for (const auto& c : cases) {
    float low = 1e9f, high = -1e9f;
    // Many draws are needed because the checks below also want values within 0.1 s of both ends,
    // which a few draws could miss.
    for (int i = 0; i < 2000; ++i) {
      const float t = CustomerManager::NextSpawnDelay(c.d);
      low = std::min(low, t);
      high = std::max(high, t);
    }
    EXPECT_GE(low, c.low) << "d = " << c.d;
    EXPECT_LE(high, c.high) << "d = " << c.d;
    EXPECT_LT(low, c.low + 0.1f) << "d = " << c.d << ": the whole range is drawn";
    EXPECT_GT(high, c.high - 0.1f) << "d = " << c.d;
  }
}

TEST_F(Motel, ItStaysClosedBelowItsLevelAndOpensByItselfAtIt) {
  engine::GameObject* boardText = engine::script_actions::FindTarget(engine(), "Motel/StreetSign/OpenBoard/Text");
  ASSERT_NE(boardText, nullptr);
  engine::TextMesh* board = boardText->GetComponent<engine::TextMesh>();
  engine::GameObject* closedBarrier = engine::script_actions::FindTarget(engine(), "Motel/ClosedBarrier");
  ASSERT_NE(closedBarrier, nullptr);
  // One level short tests the exact border, since Open then raises the player to motelOpenLevel
  // itself.
  Player().playerLevel = M().motelOpenLevel - 1;
  StepSeconds(3);
  EXPECT_FALSE(M().startSpawning);
  EXPECT_TRUE(Cars().empty());
  EXPECT_EQ(board->text, "CLOSED");
  EXPECT_TRUE(closedBarrier->activeSelf());

  Open(1);
  EXPECT_EQ(board->text, "OPEN");
  EXPECT_FALSE(closedBarrier->activeSelf());
  // Sixty frames are about one second, less than the 3 s a drawn delay may reach here, so the
  // first car must not wait for a long draw.
  ASSERT_TRUE(StepUntil([&] { return !Cars().empty(); }, 60));
  EXPECT_EQ(Cars()[0]->parkingIndex, 0) << "the lowest bay first";
  EXPECT_TRUE(M().parkingPoints[0].isOccupied) << "taken as the car is sent";
}

TEST_F(Motel, AfterTheFrontGuestGetsARoomTheOthersWalkUpOneSpot) {
  Open(1);
  ASSERT_TRUE(StepUntil([&] { return WaitsAt(0, Status::AtCounter) && WaitsAt(1, Status::InQueue) && WaitsAt(2, Status::InQueue); },
                        60 * 120));
  // The three guests are remembered now because the spots change hands after the press, and the
  // checks below follow guests, not spots.
  CustomerMovement* a = AtSpot(0);
  CustomerMovement* b = AtSpot(1);
  CustomerMovement* c = AtSpot(2);
  BehindCounter();
  ASSERT_TRUE(PressPanel("Assign"));
  ASSERT_TRUE(StepUntil([&] { return AtSpot(0) == b; }, 60 * 6)) << "the queue moves up after the key";
  EXPECT_EQ(a->customerStatus, Status::MovingToRoom);
  EXPECT_EQ(b->customerStatus, Status::MovingToCounter);
  // C holds spot 1 as soon as B holds spot 0. The references move first and the walking follows,
  // which is why the arrivals are awaited separately.
  EXPECT_EQ(AtSpot(1), c);
  ASSERT_TRUE(StepUntil([&] { return b->customerStatus == Status::AtCounter; }, 60 * 10));
  ASSERT_TRUE(StepUntil([&] { return c->customerStatus == Status::InQueue; }, 60 * 10));
  EXPECT_EQ(c->queueIndex, 1);
  const engine::Vec3 spot1 = M().counterQueue[1].queuePoint->transform().position();
  EXPECT_LT(glm::distance(c->transform()->position(), spot1), 0.15f) << "C stands at its new spot";
}

TEST_F(Motel, WithOneBayTheNextCarWaitsAndTakesTheBayOnceTheDeclinedGuestsCarReverses) {
  M().parkingPoints.resize(1);
  Open(1);
  ASSERT_TRUE(StepUntil([&] { return WaitsAt(0, Status::AtCounter); }, 60 * 60));
  Vehicle* first = CarIn(0);
  ASSERT_NE(first, nullptr);
  // Eleven seconds outlast the longest delay of 3 s plus a retry 5 s later, so a second car would
  // have shown up by now if the bay did not hold it back.
  StepSeconds(11);
  EXPECT_EQ(Cars().size(), 1u) << "no second car while the only bay is taken";

  BehindCounter();
  ASSERT_TRUE(PressPanel("Decline"));
  EXPECT_EQ(M().totalDeclinedCustomers, 1);
  // The car is destroyed later in the test. A Ref then reads as false, where the plain pointer
  // would dangle.
  engine::Ref<Vehicle> firstRef = first;
  // The bay stays taken while the guest walks back and gets in, and is free the frame it reverses.
  ASSERT_TRUE(StepUntil(
      [&] {
        // Runs on each frame of the wait, so a bay freed too early fails here even if it is taken
        // again before the car reverses.
        if (firstRef && firstRef->vehicleStatus == CarStatus::Parked) {
          EXPECT_TRUE(M().parkingPoints[0].isOccupied);
        }
        return !firstRef || firstRef->vehicleStatus != CarStatus::Parked;
      },
      60 * 60));
  ASSERT_TRUE(firstRef);
  EXPECT_EQ(firstRef->vehicleStatus, CarStatus::Reversed);
  EXPECT_FALSE(M().parkingPoints[0].isOccupied);
  const auto next = [&] {
    for (Vehicle* car : Cars())
      if (car != firstRef.get() && car->parkingIndex == 0) return true;
    return false;
  };
  ASSERT_TRUE(StepUntil(next, 60 * 6)) << "a retry within 5 s";
  ASSERT_TRUE(StepUntil([&] { return !firstRef; }, 60 * 60)) << "the declined car drives off";
}

TEST_F(Motel, ASecondParkedCarKeepsItsGuestUntilTheOnlySpotFrees) {
  M().counterQueue.resize(1);
  Open(1);
  // all_of is true for an empty list, so the size check is what keeps the wait from ending before
  // two cars exist.
  ASSERT_TRUE(StepUntil([&] { return Cars().size() >= 2 && std::ranges::all_of(Cars(), [](Vehicle* v) {
                                       return v->vehicleStatus == CarStatus::Parked;
                                     }); },
                        60 * 60));
  ASSERT_TRUE(StepUntil([&] { return WaitsAt(0, Status::AtCounter); }, 60 * 30));
  // Three seconds give the second car about six tries at 0.5 s each, all of which must fail.
  StepSeconds(3);
  EXPECT_EQ(engine::FindObjectsOfType<CustomerMovement>().size(), 1u) << "the second guest stays in its car";
  BehindCounter();
  // Kept only to compare addresses. It is not dereferenced after the press, when the guest may be
  // gone.
  const engine::GameObject* declined = M().counterQueue[0].queCustomerRef.get();
  ASSERT_TRUE(PressPanel("Decline"));
  // The waiting car may take the spot in the very frame it frees, so watch who holds it.
  ASSERT_TRUE(StepUntil([&] { return M().counterQueue[0].queCustomerRef.get() != declined; }, 60 * 3));
  const double freed = engine::GameTime().time();
  ASSERT_TRUE(StepUntil([&] { return M().counterQueue[0].isOccupied; }, 60 * 2));
  // The retry interval of 0.5 s plus 0.05 s, about three frames, of slack.
  EXPECT_LE(engine::GameTime().time() - freed, 0.55) << "the waiting car retries every 0.5 s";
}

TEST_F(Motel, ARoomGivesXPOnlyWithoutAReceptionistAndTheFirstOneMarksACustomerServed) {
  engine::LogCapture log;
  Open(1);
  BehindCounter();
  const int xp = Player().playerXP;
  EXPECT_FALSE(CustomerManager::IsCustomerServed());
  CustomerMovement* first = Serve("Assign");
  ASSERT_NE(first, nullptr);
  // Built after the press, since the line names the room that Assign gave.
  const std::string line = "Motel room " + std::to_string(first->roomNumber) + " given: 10 XP";
  StepSeconds(4.5);
  EXPECT_EQ(Player().playerXP, xp + 10);
  EXPECT_EQ(log.Count(line), 1) << line;
  EXPECT_TRUE(CustomerManager::IsCustomerServed());
  EXPECT_EQ(Events("CusServe_1"), 1);

  // Any object will do here: the test needs the field set, not a working receptionist. Serve still
  // presses the same button, so the missing XP can come only from this field.
  M().receptionist = engine::script_actions::FindTarget(engine(), "Motel/Reception/KeyBoard");
  Serve("Assign");
  StepSeconds(4.5);
  EXPECT_EQ(Player().playerXP, xp + 10) << "a receptionist's room gives the player nothing";
  // Counted without the room number, so a second award for another room would show up as 2.
  EXPECT_EQ(log.Count("given: 10 XP"), 1);
  EXPECT_EQ(engine::Prefs::GetInt(CustomerManager::kServedPref), 1);
  EXPECT_EQ(Events("CusServe_2"), 1);
  EXPECT_EQ(M().totalAllotedCustomers, 2);
}

TEST_F(Motel, AGuestLeavesAfterItsStayAndItsBayComesFree) {
  M().roomStayTime = 3;
  M().parkingPoints.resize(1);
  // An average of 20 spaces the cars 18 to 22 s apart, so fewer of them compete for the single
  // bay.
  Open(20);
  BehindCounter();
  engine::Ref<CustomerMovement> guest = Serve("Assign");
  ASSERT_TRUE(guest);
  engine::Ref<Vehicle> car = CarIn(0);
  // The guest is read without a null check. That holds because it is removed only at its car,
  // after its status has become Leaving.
  ASSERT_TRUE(StepUntil([&] { return guest->customerStatus == Status::Leaving; }, 60 * 40)) << "the stay ends";
  EXPECT_EQ(testing_support::DrawnText(engine(), Hud().messages.instructionsText), "Room 1 Need Cleaning");
  ASSERT_TRUE(StepUntil([&] { return !M().parkingPoints[0].isOccupied; }, 60 * 40));
  EXPECT_FALSE(guest) << "the guest got in";
  ASSERT_TRUE(StepUntil([&] { return !car; }, 60 * 60)) << "and drove off";
}

TEST_F(Motel, ARestoreParksOneCarPerBayAndRefusesIndexesOutsideTheirLists) {
  engine::GameObject* door = engine::script_actions::FindTarget(engine(), "Motel/Rooms/Room_2/RoomPoint");
  const std::vector<engine::Ref<engine::GameObject>> roam = {door, engine::script_actions::FindTarget(engine(), "Motel/Rooms/Room_3/RoomPoint")};
  // Each of these three calls has one index outside its list and zeros elsewhere: -1 is below the
  // start, 5 is past the end, and the bay count is one past the last bay. A refusal must also
  // leave no car behind.
  EXPECT_EQ(M().SpawnSavedCustomer(-1, 0, 0, false, door, roam), nullptr);
  EXPECT_EQ(M().SpawnSavedCustomer(0, 5, 0, false, door, roam), nullptr);
  EXPECT_EQ(M().SpawnSavedCustomer(0, 0, static_cast<int>(M().parkingPoints.size()), false, door, roam), nullptr);
  EXPECT_TRUE(Cars().empty());

  CustomerMovement* guest = M().SpawnSavedCustomer(1, 0, 2, false, door, roam);
  ASSERT_NE(guest, nullptr);
  // The other two indexes are valid and differ from the first call's, so only the taken bay can
  // cause the refusal.
  EXPECT_EQ(M().SpawnSavedCustomer(0, 1, 2, false, door, roam), nullptr) << "bay 2 holds its car already";
  EXPECT_EQ(Cars().size(), 1u);
  Vehicle* car = CarIn(2);
  ASSERT_NE(car, nullptr);
  // No frame has been stepped since the call, so the restore itself must place the car in its bay,
  // without a drive in.
  EXPECT_EQ(car->vehicleStatus, CarStatus::Parked);
  EXPECT_LT(glm::distance(car->transform()->position(), M().parkingPoints[2].parkingPoint->transform().position()), 1e-3f);
  EXPECT_TRUE(M().parkingPoints[2].isOccupied);
  EXPECT_TRUE(M().customersList.empty()) << "a restored guest is in its room, not in the queue";
  EXPECT_FALSE(M().counterQueue[0].isOccupied);
}

}  // namespace
