// Bank visitors in the real, open bank: the spawner's loop, a visitor's timeline from the ticket
// machine to the exit, waiting chairs, locker requests and items, and unreachable goals.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "bank/atm_customer.h"
#include "bank/bank_locker_manager.h"
#include "bank/bank_lockers.h"
#include "bank/ticket_machine.h"
#include "core/person_look.h"
#include "engine/animation/animator.h"
#include "engine/core/files.h"
#include "engine/core/paths.h"
#include "engine/core/scene_loader.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "premises/door_open.h"
#include "premises/bank_chairs.h"
#include "support/visitor_scene_test.h"

using namespace game;
using testing_support::VisitorSceneTest;
using Status = BankCustomer::CustomerStatus;

namespace {

// Runs visitors through the open bank by stepping the game and waiting on their status, while the
// test takes and frees seats by hand. Visitors are found again through Visitors(), and a Ref to
// the root object is kept wherever a test must notice that one has been destroyed. Several tests
// straddle a timer, checking just before and just after it runs out, so the step lengths belong to
// the durations they test.
class BankCustomerTest : public VisitorSceneTest {
 protected:
  TicketMachine* Ticket(int i) { return Bank().TicketMachines[static_cast<size_t>(i)]->GetComponent<TicketMachine>(); }
  BankCustomer* First(Status status) {
    for (auto* v : Visitors())
      if (v->customerStatus == status) return v;
    return nullptr;
  }
  int CountIn(Status status) {
    int n = 0;
    // The comparison adds 1 or 0, so this counts the matches.
    for (auto* v : Visitors()) n += v->customerStatus == status;
    return n;
  }
  // Seated means registered in the manager's customerAtCounter list. That happens later than the
  // status AtCounter, so the two must not be taken for each other.
  bool Seated(const BankCustomer* v) const {
    const auto& list = game::BankCustomerManager::instance->customerAtCounter;
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == v->gameObject(); });
  }
  // The first visitor walks in from the street while the player stands far off in the hall: the
  // entrance opens as it comes through and shuts behind it once it is at `arrived`.
  template <class Visitor>
  void ExpectEntranceOpensForTheFirstVisitor(const std::function<bool(Visitor&)>& arrived) {
    // The player is kept away so that the door can only be opening for the visitor.
    MovePlayerTo({8, 0, 0});
    engine::GameObject* leaf = engine().Find("EntranceLeft");
    ASSERT_NE(leaf, nullptr);
    DoorOpen* door = leaf->GetComponent<DoorOpen>();
    ASSERT_NE(door, nullptr);
    // The door has to start shut, or having been open would prove nothing.
    ASSERT_FALSE(door->isOpen);
    Visitor* visitor = nullptr;
    ASSERT_TRUE(StepUntil([&] {
      const auto all = engine::FindObjectsOfType<Visitor>();
      visitor = all.empty() ? nullptr : all.front();
      return visitor != nullptr;
    }, 60 * 30));
    // The Ref turns false when the object is destroyed, which the plain visitor pointer cannot
    // show.
    engine::Ref<engine::GameObject> walker(visitor->gameObject());
    bool opened = false;
    ASSERT_TRUE(StepUntil([&] {
      // The door may open and shut again before the visitor arrives, so having been open once is
      // remembered.
      opened = opened || door->isOpen;
      // The Ref is tested first, so a visitor that has gone is never dereferenced and the wait
      // fails by running out.
      return walker && arrived(*visitor);
    }, 60 * 60));
    EXPECT_TRUE(opened) << "the entrance opened for the visitor";
    StepSeconds(3);
    EXPECT_FALSE(door->isOpen) << "shut again once the visitor is inside";
  }
};

TEST_F(BankCustomerTest, TemplatesAndSpawnPointsAreUsedInTurn) {
  OpenFurnishedBank(0, 0, 0);
  BankCustomerManager& spawner = Spawner();
  spawner.avlCustomers = {{"bank_customer_male_0"}, {"bank_customer_female_0"}, {"bank_customer_male_1"}};
  engine::GameObject* a = engine().CreateObject("PointA");
  engine::GameObject* b = engine().CreateObject("PointB");
  a->transform().SetPosition({-18, 0, -14});
  b->transform().SetPosition({18, 0, -14});
  spawner.customerSpawnPoints = {a, b};
  spawner.moveTowardCounter = false;
  // Three templates and two points turn independently. The fourth visitor is back at the first
  // template but stands at the second point, x = 18.
  const std::pair<const char*, float> expected[] = {{"BankCustomer_Male_0", -18}, {"BankCustomer_Female_0", 18},
                                                    {"BankCustomer_Male_1", -18}, {"BankCustomer_Male_0", 18},
                                                    {"BankCustomer_Female_0", -18}};
  for (const auto& [name, x] : expected) {
    engine::GameObject* root = spawner.SpawnBankCustomer(&a->transform(), 0, 0, &b->transform(), 0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, name);
    EXPECT_FLOAT_EQ(root->transform().position().x, x);
    // A new visitor is added at the end of the active list.
    EXPECT_EQ(spawner.activeCustomers.back().get(), root);
  }
}

TEST_F(BankCustomerTest, EveryVisitorTemplateHasItsPicturesLockerItemsAndLook) {
  OpenFurnishedBank(0, 0, 0);
  std::set<std::string> faces;
  for (const auto& templ : Spawner().avlCustomers) {
    engine::GameObject* root = engine::Instantiate(templ.name);
    ASSERT_NE(root, nullptr) << templ.name;
    const BankCustomer* v = root->GetComponentInChildren<BankCustomer>();
    ASSERT_NE(v, nullptr) << templ.name;
    EXPECT_NE(root->GetComponentInChildren<PersonLook>(), nullptr) << templ.name;
    for (const auto& picture : {v->Cus_Picture, v->misMatch_Picture})
      EXPECT_TRUE(engine::files::Exists(engine::Paths::ReadOnlyDataPath() + "/" + picture)) << templ.name << ": " << picture;
    EXPECT_NE(v->Cus_Picture, v->misMatch_Picture) << "a mismatching card shows another face";
    faces.insert(v->Cus_Picture);
    // Four is the least that works, because ReturnLockerItems gives nothing for three.
    EXPECT_GE(v->lockerItemPrefabs.size(), 4u) << templ.name;
    // The items are stored by name, so a misspelt one would otherwise show only when it is
    // created.
    for (const auto& item : v->lockerItemPrefabs) EXPECT_TRUE(engine().templates().Exists(item.name)) << item.name;
    EXPECT_TRUE(v->briefCase && !v->briefCase->activeSelf()) << "its briefcase waits hidden";
    engine::Destroy(root);
  }
  // The set drops duplicates, so equal sizes mean no two templates share a face.
  EXPECT_EQ(faces.size(), Spawner().avlCustomers.size());
  for (const auto& templ : Spawner().atmAvlCustomer) {
    engine::GameObject* root = engine::Instantiate(templ.name);
    ASSERT_NE(root, nullptr) << templ.name;
    EXPECT_NE(root->GetComponentInChildren<AtmCustomer>(), nullptr) << templ.name;
    engine::Destroy(root);
  }
}

TEST_F(BankCustomerTest, TheEntranceOpensForACounterVisitorAndShutsBehindIt) {
  OpenFurnishedBank(1, 0, 0);
  ExpectEntranceOpensForTheFirstVisitor<BankCustomer>([](BankCustomer& v) { return v.customerStatus == Status::AtCounter; });
}
TEST_F(BankCustomerTest, TheEntranceOpensForAnAtmVisitorAndShutsBehindIt) {
  OpenFurnishedBank(0, 1, 0);
  ExpectEntranceOpensForTheFirstVisitor<AtmCustomer>(
      [](AtmCustomer& v) { return v.atmCustomerStatus == AtmCustomer::AtmCustomerStatus::AtAtm; });
}

TEST_F(BankCustomerTest, TheChairDelayIsDrawnAroundTheAuthoredMean) {
  OpenFurnishedBank(0, 0, 0);
  BankCustomerManager& spawner = Spawner();
  engine::Transform* here = &spawner.customerSpawnPoints[0]->transform();
  // The upper end is the delay plus 2 and the lower end its distance from 2: 5 gives 3 to 7, 2
  // gives 0 to 4, and 1 gives 1 to 3 instead of starting at -1.
  const struct {
    float d, lo, hi;
  } cases[] = {{1, 1, 3}, {5, 3, 7}, {2, 0, 4}};
  for (const auto& c : cases) {
    spawner.approxCustomerSpawnDelay = c.d;
    // Both start values lie outside every range, so the first draw replaces them.
    float least = 100, most = -100;
    for (int i = 0; i < 200; ++i) {
      engine::GameObject* root = spawner.SpawnBankCustomer(here, 0, 0, here, 0);
      // Each spawn draws the timer anew, so it is read straight after the call.
      least = std::min(least, spawner.spawnTimer);
      most = std::max(most, spawner.spawnTimer);
      engine::Destroy(root);
    }
    Step(1);
    EXPECT_GE(least, c.lo) << c.d;
    EXPECT_LE(most, c.hi) << c.d;
    // The 0.2 margin is a twentieth of a range 4 wide, so 200 even draws are almost certain to
    // reach both ends.
    EXPECT_LT(least, c.lo + 0.2f) << "the whole range is drawn, " << c.d;
    EXPECT_GT(most, c.hi - 0.2f) << c.d;
  }
}

TEST_F(BankCustomerTest, WithEverySeatTakenNoTicketMachineIsHeldAndTheNextTryComesThreeSecondsLater) {
  OpenFurnishedBank(1, 0, 0);
  // The returned seat is ignored. The call is made only for its side effect of marking the counter
  // occupied.
  Bank().GetCounterPoint();  // the only active counter is reserved
  Step(2);
  EXPECT_TRUE(Visitors().empty());
  EXPECT_FALSE(Ticket(0)->isOccupie);
  // The tolerance covers the little time that has already run off the timer.
  EXPECT_NEAR(Spawner().spawnTimer, 3, 0.05f);
  StepSeconds(2.9);
  EXPECT_GT(Spawner().spawnTimer, 0);
  // The seat is freed while the timer still has about 0.1 s to run, so a visitor can come only at
  // the next try, which the following 0.2 s include.
  Bank().ReleaseServingPoint(0);
  StepSeconds(0.2);
  EXPECT_EQ(Visitors().size(), 1u) << "the seat is taken at the next try";
  EXPECT_TRUE(Ticket(0)->isOccupie);
}

TEST_F(BankCustomerTest, WithoutTicketMachinesOnlyAtmVisitorsComeAndTheTryRepeatsEachFrame) {
  OpenFurnishedBank(0, 0, 0);
  // Ten seconds is well beyond the 3 s retry that applies when the seats are full.
  StepSeconds(10);
  EXPECT_TRUE(Visitors().empty());
  EXPECT_LE(Spawner().spawnTimer, 0) << "nothing reset the timer";
}

TEST_F(BankCustomerTest, AVisitorTakesATicketSitsAtTheCounterAndLeavesWhenRefused) {
  OpenFurnishedBank(1, 0, 0);
  ASSERT_TRUE(StepUntil([&] { return !Visitors().empty(); }));
  BankCustomer* v = Visitors().front();
  // The visitor is destroyed at the end of this test, and this Ref is how that is noticed.
  engine::Ref<engine::GameObject> root = v->Root();
  EXPECT_EQ(v->counterIndex, 0);
  EXPECT_EQ(v->selectedAction, "Open Account");
  EXPECT_TRUE(Bank().posCounters[0].isOccupied) << "the seat is held from the start";

  // The touch pose marks the start of the time at the ticket machine, so the 4 s are measured from
  // here.
  ASSERT_TRUE(StepUntil([&] { return v->anim->GetBool("isTouch"); }));
  EXPECT_TRUE(Ticket(0)->isOccupie);
  // 3.9 s and then 0.2 s more fall on either side of the 4 s hold.
  StepSeconds(3.9);
  EXPECT_TRUE(Ticket(0)->isOccupie) << "held for the 4 s";
  StepSeconds(0.2);
  EXPECT_FALSE(Ticket(0)->isOccupie);
  EXPECT_EQ(v->customerStatus, Status::MovingToCounter);

  ASSERT_TRUE(StepUntil([&] { return v->customerStatus == Status::AtCounter; }));
  EXPECT_TRUE(v->anim->GetBool("isSitting"));
  // The status changes on sitting down, but the visitor joins the list only 1.5 s later.
  EXPECT_FALSE(Seated(v)) << "registers after sitting down for 1.5 s";
  StepSeconds(1.6);
  EXPECT_TRUE(Seated(v));
  EXPECT_EQ(Events("OpenAccCustomrAtCounter"), 1);

  Bank().GetCounterPoint();  // a second counter visitor waits for the seat: counter 0 is the only one
  Bank().ReleaseServingPoint(0);
  v->Reject();
  EXPECT_EQ(v->customerStatus, Status::Leaving);
  EXPECT_EQ(Events("CustomrExit"), 1);
  // The seat is marked taken again by hand, so that its turning free below can only come from the
  // leaving visitor.
  Bank().posCounters[0].isOccupied = true;
  // 0.25 s is still short of the 0.3 s delay, and the further 0.1 s passes it.
  StepSeconds(0.25);
  EXPECT_TRUE(Bank().posCounters[0].isOccupied);
  StepSeconds(0.1);
  EXPECT_FALSE(Bank().posCounters[0].isOccupied) << "freed 0.3 s and a frame after the refusal";
  EXPECT_FALSE(Seated(v));
  ASSERT_TRUE(StepUntil([&] { return !root; }));
  // The list must drop its entry along with the visitor and keep no dead reference.
  for (const auto& r : Spawner().activeCustomers) EXPECT_NE(r.get(), nullptr);
}

TEST_F(BankCustomerTest, WaitingVisitorsStayWhileCountersAreTakenAndTwoFreedCountersTakeTwoAtOnce) {
  OpenFurnishedBank(1, 0, 3);
  // The furnished bank opens with only counter 0 active, and this test needs two to come free
  // together.
  Bank().posCounters[1].isActive = true;
  Spawner().approxCustomerSpawnDelay = 0;
  ASSERT_TRUE(StepUntil([&] { return CountIn(Status::AtCounter) == 2 && CountIn(Status::WaitingForCounterPoint) >= 3; },
                        60 * 120));
  // Refs are kept because the list outlives ten seconds of stepping. They are collected now so
  // that the check covers exactly those who were already waiting.
  std::vector<engine::Ref<BankCustomer>> seated;
  for (auto* v : Visitors())
    if (v->customerStatus == Status::WaitingForCounterPoint) seated.push_back(v);
  StepSeconds(10);
  for (const auto& v : seated) EXPECT_EQ(v->customerStatus, Status::WaitingForCounterPoint) << "no counter came free";
  // All the visitors at counters are sent off without a step between them, so both seats come free
  // at the same time.
  for (auto* v : Visitors())
    if (v->customerStatus == Status::AtCounter) v->MoveTowardExitPoint();
  // Counted again here, since more visitors may have sat down during the ten seconds.
  const int waiting = CountIn(Status::WaitingForCounterPoint);
  ASSERT_TRUE(StepUntil([&] { return CountIn(Status::WaitingForCounterPoint) < waiting; }));
  // The wait stops at the first frame where the number falls. Serving one visitor per frame would
  // show as waiting - 1.
  EXPECT_EQ(CountIn(Status::WaitingForCounterPoint), waiting - 2) << "both freed counters are taken in one frame";
  // Two visitors sent to the same counter would leave only one entry in the set.
  std::set<int> counters;
  for (auto* v : Visitors())
    if (v->customerStatus == Status::MovingToCounter) counters.insert(v->counterIndex);
  EXPECT_EQ(counters, (std::set<int>{0, 1}));
}

TEST_F(BankCustomerTest, LockerVisitorsDepositUntilElevenLockersAreFilled) {
  OpenFurnishedBank(0, 0, 0);
  // The locker room's own registry: the request reads the vault's count of filled lockers.
  BankLockers* lockers = BankLockers::Instance;
  ASSERT_NE(lockers, nullptr);
  ASSERT_EQ(lockers->lockers.size(), 12u);
  // A bare object with the component is enough, since the request depends on the counter index and
  // the lockers, not on a walking visitor.
  engine::GameObject* holder = engine().CreateObject("LockerVisitor");
  auto* v = holder->AddComponent<BankCustomer>();
  v->counterIndex = 3;  // the locker counter
  Bank().posCounters[3].isActive = true;
  // Ten filled lockers still allow only deposits, and the eleventh brings withdrawals in. The last
  // row repeats 11 at counter 0, where no request may be chosen.
  for (const auto& [filled, counter, bothSeen] : {std::tuple{10, 3, false}, {11, 3, true}, {11, 0, false}}) {
    for (int i = 0; i < 12; ++i) lockers->lockers[static_cast<size_t>(i)].isOccupied = i < filled;
    // The count comes from the manager while the flags are set on BankLockers, so this confirms
    // that both see the same lockers.
    ASSERT_EQ(BankLockerManager::instance->GetOccupiedLockersCount(), filled);
    v->counterIndex = counter;
    std::set<std::string> seen;
    // The request is drawn at random, so 60 tries make it very unlikely that one of two possible
    // answers is missed.
    for (int i = 0; i < 60; ++i) {
      // Cleared before each call so that an earlier result cannot pass for a new one.
      v->selectedLockerAction = "";
      v->ChooseLockerRequest();
      seen.insert(v->selectedLockerAction);
    }
    if (bothSeen) EXPECT_EQ(seen, (std::set<std::string>{"Locker Deposit", "Locker Withdraw"})) << filled;
    else if (filled <= 10) EXPECT_EQ(seen, (std::set<std::string>{"Locker Deposit"})) << filled;
    else EXPECT_EQ(seen, (std::set<std::string>{""})) << "another counter keeps the request as it was";
  }
}

TEST_F(BankCustomerTest, LockerItemsAreFourDistinctTemplatesKeptAcrossCalls) {
  OpenFurnishedBank(0, 0, 0);
  auto* v = engine().CreateObject("LockerVisitor")->AddComponent<BankCustomer>();
  v->selectedAction = "Locker Counter";
  // The names need no real templates, because only names are compared here.
  v->lockerItemPrefabs = {{"a"}, {"b"}, {"c"}};
  EXPECT_TRUE(v->ReturnLockerItems().empty()) << "three templates give none";
  v->lockerItemPrefabs.push_back({"d"});
  v->lockerItemPrefabs.push_back({"e"});
  // Five templates are on offer for four places, so the choice has something to leave out and a
  // repeated pick would show in the set.
  const auto items = v->ReturnLockerItems();
  std::set<std::string> names;
  for (const auto& t : items) names.insert(t.name);
  EXPECT_EQ(items.size(), 4u);
  EXPECT_EQ(names.size(), 4u);
  const auto again = v->ReturnLockerItems();
  ASSERT_EQ(again.size(), 4u);
  // The same items in the same order show that the first choice is kept and not drawn again.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(again[i].name, items[i].name);
  auto* deposit = engine().CreateObject("DepositVisitor")->AddComponent<BankCustomer>();
  deposit->selectedAction = "Deposit Amount";
  deposit->lockerItemPrefabs = v->lockerItemPrefabs;
  // The item list is the same as the locker visitor's, so only the different action can make the
  // result empty.
  EXPECT_TRUE(deposit->ReturnLockerItems().empty());
}

// A chair on a counter's desk stands on a mesh island of its own (a partial path); one far outside
// the grounds is on no mesh at all. Either way the visitor is taken out and frees what it held.
class UnreachableChairTest : public BankCustomerTest, public testing::WithParamInterface<engine::Vec3> {};

TEST_P(UnreachableChairTest, TheVisitorIsTakenOutAndFreesEverything) {
  OpenFurnishedBank(1, 0, 0);
  Bank().GetCounterPoint();  // visitors go to the chairs
  engine::GameObject* bench = Place("bank_chairs_bench", GetParam());
  bench->GetComponent<engine::Rigidbody>()->isKinematic = true;  // held where it is put
  ASSERT_TRUE(StepUntil([&] { return !Visitors().empty(); }));
  // Stopped once the first visitor exists, since a later one could hold the ticket machine or
  // appear in the list checked below.
  Spawner().startSpawning = false;  // this one visitor only
  engine::Ref<engine::GameObject> root = Visitors().front()->Root();
  // The visitor never reaches its chair, so the wait is for its root object to be destroyed, with
  // a generous limit for the walk.
  ASSERT_TRUE(StepUntil([&] { return !root; }, 60 * 60));
  EXPECT_TRUE(Spawner().activeCustomers.empty());
  EXPECT_FALSE(Ticket(0)->isOccupie);
  // A seat left marked as taken would stay lost to later visitors.
  for (const auto& seat : bench->GetComponent<BankChairs>()->chairPlacers) EXPECT_FALSE(seat.isOccupied);
}

// Each position runs the whole test once more. The first lies on the desk, raised to 1.05, and the
// second 300 away along z.
INSTANTIATE_TEST_SUITE_P(Chairs, UnreachableChairTest,
                         testing::Values(engine::Vec3{-10, 1.05f, 5.7f}, engine::Vec3{0, 0, 300}));

}  // namespace
