// The roles that find their own work, in the real bank: the cleaner's circuits, the ATM officer's
// refills and charges, the technician's repairs in turn.
#include <gtest/gtest.h>

#include "bank/atm_machine.h"
#include "bank/card_machine.h"
#include "core/game_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_path.h"
#include "premises/bank_trash_manager.h"
#include "staff/atm_officer.h"
#include "staff/cleaner.h"
#include "staff/technician.h"
#include "staff/technician_manager.h"
#include "staff_scene_test.h"

namespace {

using namespace game;
using testing_support::StaffSceneTest;

// Fixture for staff who pick their own jobs. Its helpers put the work into the bank, as trash, a
// low ATM or a broken scanner, and the tests then hire one person and step the game until the job
// is done. Where the first choice matters, the work is laid out before the hire, since an officer
// may already claim an ATM while being spawned.
class RolesTest : public StaffSceneTest {
 protected:
  // Trash dropped the way served visitors drop it.
  void MakeTheBankDirty() {
    Record().TotalCustomerServed = 1000;
    Bank().CheckTrashStatus();
    // A failed ASSERT leaves this helper but not the test that called it, which would carry on
    // with a clean bank.
    ASSERT_TRUE(Bank().bankDirty);
    ASSERT_FALSE(Bank().ActiveTrashInBank.empty());
  }
  // An ATM standing in the hall with its serving point, registered with the bank.
  AtmMachine* PlaceAtm(engine::Vec3 at, int balance) {
    engine::GameObject* o = engine().CreateObject("TestAtm");
    o->transform().SetPosition(at);
    auto* atm = o->AddComponent<AtmMachine>();
    engine::GameObject* point = engine().CreateObject("TestAtmPoint", &o->transform());
    // This sets a world position, so the point stands one unit to the -z side of the ATM although
    // it is its child.
    point->transform().SetPosition(at + engine::Vec3{0, 0, -1});
    atm->atmServingPoint = point;
    atm->totalBalance = balance;
    Bank().AtmMachines.push_back(o);
    return atm;
  }
  // A broken scanner on the staff side of a counter (no fixing point: the technician walks to the
  // scanner itself), listed for repair.
  CardMachine* BrokenScanner(float x) {
    engine::GameObject* o = engine().CreateObject("TestScanner");
    // The given x is moved by 0.8, so BrokenScanner(-6) stands at x -5.2.
    o->transform().SetPosition({x + 0.8f, 0, 7.3f});
    auto* scanner = o->AddComponent<CardMachine>();
    scanner->machineDamaged = true;
    TechnicianManager::instance->brokenScanners.push_back(scanner);
    return scanner;
  }
};

TEST_F(RolesTest, ACleanerClearsEveryTrashPointThenRests) {
  StartOpenBank();
  MakeTheBankDirty();
  auto* cleaner = static_cast<Cleaner*>(Hire(EmployeeManager::kCleanerDept));
  ASSERT_NE(cleaner, nullptr);
  ASSERT_TRUE(StepUntil([&] { return Bank().ActiveTrashInBank.empty(); }, 240 * 60)) << "every piece taken";
  // The bank notices that the trash is gone on a later update, so one more step runs before its
  // dirty flag is read.
  Step();
  EXPECT_FALSE(Bank().bankDirty) << "the bank finds itself clean";
  EXPECT_TRUE(StepUntilState(cleaner, Employeestate::Rest, 60));
}

TEST_F(RolesTest, ACleanerSentToASpotItCannotReachGivesItUpAndGoesOnWithTheRound) {
  StartOpenBank();
  MakeTheBankDirty();
  // The first spot of the round, with its trash, moved by the west wall, where the walkable floor
  // ends well short of it.
  engine::GameObject* spot = BankTrashManager::instance->GetAllAvailableSpawnPoints().front();
  const engine::Vec3 offTheFloor{-14, 0.02f, -4};
  engine::NavMeshPath path;
  // Checks the setup first: the path to the spot must exist but stop short. The end is compared on
  // the floor plane, leaving height out, and has to be over half a unit away. If it were nearer,
  // the cleaner might simply arrive and the test would show nothing.
  engine::NavMesh::CalculatePath(Staff().WorkPlace(EmployeeManager::kCleanerDept, 0)->spawnPoint->transform().position(), offTheFloor, engine::NavMesh::AllAreas, path);
  ASSERT_FALSE(path.corners.empty());
  const engine::Vec3 end = path.corners.back();
  ASSERT_GT(glm::length(engine::Vec3{end.x - offTheFloor.x, 0, end.z - offTheFloor.z}), 0.5f) << "the spot is out of reach";
  spot->transform().SetPosition(offTheFloor);
  engine::LogCapture log;
  auto* cleaner = static_cast<Cleaner*>(Hire(EmployeeManager::kCleanerDept));
  ASSERT_NE(cleaner, nullptr);
  ASSERT_TRUE(StepUntil([&] { return log.Contains("gave up walking to " + spot->name); }, 120 * 60));
  // The whole list has to empty, so the trash at the spot given up must leave it too, or the
  // cleaner would never get to rest.
  ASSERT_TRUE(StepUntil([&] { return Bank().ActiveTrashInBank.empty(); }, 240 * 60)) << "the rest of the round is cleared";
  EXPECT_TRUE(StepUntilState(cleaner, Employeestate::Rest, 60));
}

TEST(AtmOfficerCharge, TheCashHeldToAHundredAtLeastAndAThousandAtMost) {
  // Amounts under 100 are raised to 100, so for 99 or 0 the result is more than the cash held.
  // Whoever charges it must first check that the player has at least 100.
  const std::pair<int, int> cases[] = {{100, 100}, {450, 450}, {2500, 1000}, {99, 100}, {0, 100}};
  for (auto [cash, charge] : cases) EXPECT_EQ(AtmOfficer::RefillAmount(cash), charge) << cash;
}

TEST_F(RolesTest, AnAtmOfficerRefillsALowAtmForWhatThePlayerHasAndNothingBelowAHundred) {
  StartOpenBank();
  Player().playerCash = 99;
  AtmMachine* atm = PlaceAtm({-6, 0, -4}, 0);
  auto* officer = static_cast<AtmOfficer*>(Hire(EmployeeManager::kATMOfficerDept));
  ASSERT_NE(officer, nullptr);
  StepSeconds(20);
  EXPECT_FALSE(officer->AtmMachine) << "no claim while the player has less than 100";
  EXPECT_EQ(atm->totalBalance, 0);
  EXPECT_EQ(Player().playerCash, 99);

  Player().playerCash = 450;
  ASSERT_TRUE(StepUntil([&] { return atm->totalBalance > 0; }, 120 * 60));
  EXPECT_EQ(atm->totalBalance, 450);
  EXPECT_EQ(Player().playerCash, 0);
  EXPECT_FALSE(atm->inEmployeeUse) << "released after the refill";

  // Emptied again so that the same ATM needs a second refill, this time with more cash than one
  // refill may take: 1000 of the 2500 goes and 1500 stays.
  atm->totalBalance = 0;
  Player().playerCash = 2500;
  ASSERT_TRUE(StepUntil([&] { return atm->totalBalance > 0; }, 120 * 60));
  EXPECT_EQ(atm->totalBalance, 1000);
  EXPECT_EQ(Player().playerCash, 1500);
}

TEST_F(RolesTest, AnOfficerWhoseClaimOutlivesThePlayersCashChargesNothing) {
  StartOpenBank();
  Player().playerCash = 500;
  AtmMachine* atm = PlaceAtm({-6, 0, -4}, 0);
  auto* officer = static_cast<AtmOfficer*>(Hire(EmployeeManager::kATMOfficerDept));
  // No step has run since the hire, so the claim is made during the spawn itself. That lets the
  // cash drop after the claim but before the officer arrives.
  ASSERT_TRUE(officer->AtmMachine) << "claimed at spawn";
  Player().playerCash = 40;  // spent meanwhile
  ASSERT_TRUE(StepUntil([&] { return !officer->AtmMachine || officer->employeestate == Employeestate::MovingToRestingPlace; }, 120 * 60));
  // The cash has to be checked again at the machine. Charging RefillAmount(40), which is 100,
  // would leave the player at -60.
  EXPECT_EQ(Player().playerCash, 40) << "cash never goes below zero through a refill";
  EXPECT_EQ(atm->totalBalance, 0);
}

TEST_F(RolesTest, ATechnicianRepairsTwoScannersInTurnThenRests) {
  StartOpenBank();
  CardMachine* first = BrokenScanner(-6);
  CardMachine* second = BrokenScanner(-2);
  auto* tech = static_cast<Technician*>(Hire(EmployeeManager::kTechnicianDept));
  ASSERT_NE(tech, nullptr);
  ASSERT_TRUE(StepUntil([&] { return first->isBeingRepairedByTech; }, 60 * 60));
  EXPECT_FALSE(second->isBeingRepairedByTech) << "one claim at a time, in list order";
  ASSERT_TRUE(StepUntil([&] { return tech->isRepairing; }, 60 * 60));
  StepSeconds(14.5);
  EXPECT_TRUE(first->machineDamaged) << "a repair takes 15 s";
  // Sixty steps are one second, so the repair must end between 14.5 and 15.5 s after it was seen
  // to start.
  ASSERT_TRUE(StepUntil([&] { return !first->machineDamaged; }, 60));
  // Read in the same step that ended the first repair, so the next claim may not wait for a later
  // frame.
  EXPECT_TRUE(second->isBeingRepairedByTech) << "straight on to the next";
  ASSERT_TRUE(StepUntil([&] { return !second->machineDamaged; }, 60 * 60));
  EXPECT_TRUE(TechnicianManager::instance->brokenScanners.empty());
  EXPECT_TRUE(StepUntilState(tech, Employeestate::Rest, 60));
}

TEST_F(RolesTest, ATechnicianFiredMidRepairLeavesTheScannerForAnotherAndNeverWorksAgain) {
  StartOpenBank();
  CardMachine* scanner = BrokenScanner(-6);
  auto* tech = static_cast<Technician*>(Hire(EmployeeManager::kTechnicianDept));
  ASSERT_TRUE(StepUntil([&] { return tech->isRepairing; }, 60 * 60));
  tech->OnEndDuty();
  EXPECT_FALSE(scanner->isBeingRepairedByTech) << "the claim goes back";
  // Longer than the 15 s of a full repair, so a repair still running after the firing would have
  // mended the scanner by now.
  StepSeconds(20);
  EXPECT_TRUE(scanner->machineDamaged) << "the repair stopped with the firing";
  EXPECT_TRUE(!tech || tech->employeestate == Employeestate::Leaving);
}

}  // namespace
