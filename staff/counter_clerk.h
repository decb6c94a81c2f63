// CounterClerk: what the clerks of the bank counters share: recording themselves at their counter,
// the walk to the work point with its re-facing, the walk to rest, and the waiting and serving ticks.
#pragma once
#include <string>

#include "staff/employee.h"

namespace game {

class StaffRoleManagerBase;

class CounterClerk : public Employee {
 public:
  std::string employeeName;
  int WorkPlaceIndex = -1;
  int Amount = 0;
  engine::Ref<engine::GameObject> BankCustomer;

  void ReadFields(engine::FieldReader& f) override;
  void OnSpawn(std::shared_ptr<EmployeeSavableData> data, DeptWorkPlaceRef workPlace, float _servingTime,
               float _managerCommunicationDelay) override;
  void SetPosition() override { PlaceByState(); }
  void RegisterWithWorkManager() override;
  void UnRegisterWithWorkManager() override;
  void OnHoverItems() override { ShowHoverName(employeeName, 0); }

  void ResetCashierState() { ChangeEmployeeState(Employeestate::Waiting); }
  Employeestate GetCurrentCashierState() const { return employeestate; }

  void MoveToWorkPlace();
  void MoveToRestArea() { Employee::MoveToRestArea(); }
  void WaitingForCustomer();
  void ServingCustomers();

  // The bank counter this clerk records itself at, or -1 for none.
  virtual int BankCounterIndex() const = 0;
  virtual StaffRoleManagerBase* RoleManager() const = 0;

 protected:
  void RoleStep() override;
  // A role's own step for the states the shared table leaves open (the trips).
  virtual void TripStep() {}
  // Run once the clerk stands at its work point again.
  virtual void OnArrivedAtWork() {}

 private:
  engine::Routine RotateToWorkPoint();
};

}  // namespace game
