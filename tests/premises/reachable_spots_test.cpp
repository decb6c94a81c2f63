// Content: every authored spot a figure walks to lies on the navigation mesh within the distance
// at which that figure counts itself arrived, so no walk can end short of its goal for good.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "bank/bank_customer.h"
#include "bank/bank_customer_manager.h"
#include "bank/bank_locker_manager.h"
#include "bank/bank_lockers.h"
#include "bank/bank_manager.h"
#include "bank/atm_machine.h"
#include "bank/ticket_machine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_path.h"
#include "premises/bank_chairs.h"
#include "premises/bank_trash_manager.h"
#include "staff/employee.h"
#include "staff/employee_manager.h"
#include "staff/operations_officer.h"
#include "staff/tray_clerk.h"
#include "support/bank_scene_test.h"

using namespace game;

namespace {

// Asks the navigation mesh for a path to each authored spot and measures how far from the spot
// that path ends. No figure actually walks: the test takes a start point for staff and one for
// visitors from the scene, and compares the gap with the arrival distance of the class that would
// make the walk. Faults are gathered in a list and reported together at the end, beside a count
// which shows that enough spots were found.
class ReachableSpotsTest : public testing_support::BankSceneTest {
 protected:
  // How far short of `spot` the best path from `from` ends (flat), or a note when there is none.
  static std::string Shortfall(engine::Vec3 from, const engine::GameObject* spot, float reach) {
    const engine::Vec3 goal = spot->transform().position();
    engine::NavMeshPath path;
    if (!engine::NavMesh::CalculatePath(from, goal, engine::NavMesh::AllAreas, path) || path.corners.empty())
      return fmt::format("{}: no path", spot->name);
    // A path can be found and still stop short of the goal, so its last corner is measured instead
    // of trusting the return value.
    const engine::Vec3 end = path.corners.back();
    // Height is left out because a spot may sit above or below the mesh. An end at (1.0, 0, 2.0)
    // and a goal at (1.3, 0.9, 2.4) give a gap of 0.5.
    const float gap = glm::length(engine::Vec3{end.x - goal.x, 0, end.z - goal.z});
    // An empty string means reachable, and a gap equal to the reach still counts as arrived.
    return gap <= reach ? "" : fmt::format("{}: path ends {:.2f} m away at ({:.2f}, {:.2f}), arrival within {:.2f} m",
                                                   spot->name, gap, end.x, end.z, reach);
  }
  void ExpectReachable(engine::Vec3 from, const engine::GameObject* spot, float reach, std::vector<std::string>& faults,
                       int& checked) {
    // An unset spot is neither a fault nor counted, which is why the total is checked at the end.
    if (!spot) return;
    ++checked;
    if (std::string fault = Shortfall(from, spot, reach); !fault.empty()) faults.push_back(fault);
  }
};

TEST_F(ReachableSpotsTest, EverySpotAFigureWalksToIsReachableWithinItsArrivalDistance) {
  StartGame();
  BuyBank();
  std::vector<std::string> faults;
  int checked = 0;

  // Staff walk from their spawn point to work, rest and leaving points, and from there on their rounds.
  engine::Vec3 staffStart{0, 0, 0};
  bool haveStaffStart = false;
  for (const Departments& dept : EmployeeManager::Instance->departments)
    for (const DepartmentsWorkPlace& place : dept.departmentsWorkPlaces) {
      // Without a spawn point there is no start to measure from, so the place's other points are
      // passed over as well.
      if (!place.spawnPoint) continue;
      const engine::Vec3 from = place.spawnPoint->transform().position();
      // The first spawn point found also serves as the start for the shared spots further down:
      // trash, safes and lockers.
      if (!haveStaffStart) staffStart = from, haveStaffStart = true;
      ExpectReachable(from, place.workPoint, Employee::kArriveDistance, faults, checked);
      ExpectReachable(from, place.restPoint, Employee::kArriveDistance, faults, checked);
      // Leaving has an arrival distance of its own, so this point is not held to the one used for
      // work and rest.
      ExpectReachable(from, place.leavingPoint, Employee::kLeavingDistance, faults, checked);
    }
  // Otherwise the shared spots would be measured from the placeholder (0, 0, 0), which need not be
  // a place where staff stand.
  ASSERT_TRUE(haveStaffStart);
  for (engine::GameObject* spot : BankTrashManager::instance->GetAllSpawnPointTransforms())
    ExpectReachable(staffStart, spot, Employee::kArriveDistance, faults, checked);
  for (const engine::Ref<engine::GameObject>& safe : BankLockerManager::instance->bankSafes)
    ExpectReachable(staffStart, safe, TrayClerk::kSafeReach, faults, checked);

  // Visitors walk from where they appear to the machines, chairs, lockers and the way out.
  BankCustomerManager& visitors = *BankCustomerManager::instance;
  // Must stay ahead of front(), which is undefined on an empty vector.
  ASSERT_FALSE(visitors.customerSpawnPoints.empty());
  const engine::Vec3 visitorStart = visitors.customerSpawnPoints.front()->transform().position();
  ExpectReachable(visitorStart, visitors.BankCustomerExitPoint, BankCustomer::kArriveDistance, faults, checked);
  // Empty references and objects without the component are skipped here and in the loops below, so
  // an incomplete list does not crash the test.
  for (const engine::Ref<engine::GameObject>& m : Bank().TicketMachines)
    if (auto* ticket = m ? m->GetComponent<TicketMachine>() : nullptr)
      ExpectReachable(visitorStart, ticket->ticketServingPoint, BankCustomer::kArriveDistance, faults, checked);
  for (const engine::Ref<engine::GameObject>& m : Bank().AtmMachines)
    if (auto* atm = m ? m->GetComponent<AtmMachine>() : nullptr)
      ExpectReachable(visitorStart, atm->atmServingPoint, BankCustomer::kArriveDistance, faults, checked);
  for (const engine::Ref<engine::GameObject>& c : Bank().bankChairs)
    if (auto* chairs = c ? c->GetComponent<BankChairs>() : nullptr)
      for (const BankChairs::ChairPlacer& seat : chairs->chairPlacers)
        ExpectReachable(visitorStart, seat.placerStandPoint, BankCustomer::kArriveDistance, faults, checked);
  for (const engine::Ref<BankLockers>& lockers : BankLockerManager::instance->Lockers)
    if (lockers)
      for (const BankLockers::Locker& locker : lockers->lockers) {
        // Visitors and officers both walk to this point, each from their own start and with their
        // own reach, so one locker with a placement point adds two to the count.
        ExpectReachable(visitorStart, locker.placementPoint, BankCustomer::kLockerArriveDistance, faults, checked);
        ExpectReachable(staffStart, locker.placementPoint, OperationsOfficer::kLockerReach, faults, checked);
      }

  // Guards against passing on an empty scene: with nothing found there would be no faults either.
  // 40 is still too few, 41 is enough.
  EXPECT_GT(checked, 40) << "the scene's spots were found";
  // ADD_FAILURE does not stop the test, so one run names each bad spot.
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

}  // namespace
