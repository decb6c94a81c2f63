// Cashier: the store cashier, the hired worker of a supermarket till. It walks to the till's work
// point and stands there, rests while the player works the till and comes back when the player
// leaves it; it records itself at the supermarket's hub by its work place index.
#pragma once
#include <string>

#include "engine/core/routine.h"
#include "staff/employee.h"

namespace game {

class Cashier : public Employee {
 public:
  std::string employeeName = "Cashier";
  int Amount = 0;
  engine::Ref<engine::GameObject> BankCustomer;

  void OnSpawn(std::shared_ptr<EmployeeSavableData> data, DeptWorkPlaceRef workPlace, float _servingTime,
               float _managerCommunicationDelay) override;
  void SetPosition() override { PlaceByState(); }
  void RegisterWithWorkManager() override;
  void UnRegisterWithWorkManager() override;
  void OnHoverItems() override { ShowHoverName(employeeName, 0); }

 protected:
  void RoleStep() override;

 private:
  int WorkPlace() const { return savableData ? savableData->workPointIndex : -1; }
  void MoveToWorkPlace();
  engine::Routine FaceWorkPointSoon();
};

}  // namespace game
