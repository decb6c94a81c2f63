// BankReceptionStaffing: the counter computer's staff half. The clerk linked to a counter is handed
// each seated visitor and serves it while the player is away, and is sent to rest while the player
// holds the seat. Owned by its BankReceptionComputer; keeps the hand-over's visitors and the trips' points.
#pragma once
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
}

namespace game {

class BankCustomer;
class BankReceptionComputer;
class Employee;

class BankReceptionStaffing {
 public:
  explicit BankReceptionStaffing(BankReceptionComputer& owner) : computer(owner) {}
  BankReceptionStaffing(const BankReceptionStaffing&) = delete;
  BankReceptionStaffing& operator=(const BankReceptionStaffing&) = delete;

  engine::Ref<BankCustomer> backupCustomerRef;  // the visitor the last hand-over found
  engine::Ref<BankCustomer> empCustomerRef;     // the visitor handed to the clerk
  engine::Ref<engine::GameObject> accOpenCashier;  // the clerk registered for this counter, whatever the role
  engine::Ref<engine::GameObject> safepoint;
  engine::Ref<engine::GameObject> safePointForTeller;
  engine::Ref<engine::GameObject> lockerpointForOperationOfficer;
  bool isPickCashBox = false;
  bool isPickWithdrawCashBoxl = false;

  // The frame's first step: the clerk the bank records at this counter, linked by its role.
  void FindCashier();

  // The staff step of the frame: hand-over and serving by the counter's clerk.
  void HandleEmployeeBehavior();
  // Links the clerk found by FindCashier to this counter by its role.
  void LinkCashierRole();
  // The seat's rule for the clerk: off to rest when the player sits, back to work when the player leaves.
  void SendClerkToRest();
  void SendClerkBackToWork();
  // Starts the service routine of the counter's role.
  void StartClerkServe();

  engine::Routine cashierOfficerServe();
  engine::Routine TellerServe();
  engine::Routine ServiceOfficerServe();
  engine::Routine OperationsOfficerServe();
  void LockerDepositCus();
  void LockerWithDrawCus();
  void DeleteSpawneditemsEmployee();
  void EmployeeWaitForTutorialComplete();

 private:
  // The clerk recorded at this counter as the role its kind is served by, or none.
  Employee* CounterClerkRole() const;
  bool ScannerWhole() const;
  bool StillCounterClerk(const Employee* clerk) const;
  static void EndClerkService(Employee& clerk);
  // The hand-over of the next seated visitor to the clerk (every role's hand-over routine).
  engine::Routine DelayedAssignToClerk();
  // The clerk's served visitor walks out with the player's reward; false when it is gone.
  bool SendServedVisitorOut();
  // The visitor handed to the clerk, or none once anybody has served it or sent it away.
  BankCustomer* ClerkCustomer();
  void CountClerkService(const char* event);

  BankReceptionComputer& computer;
};

}  // namespace game
