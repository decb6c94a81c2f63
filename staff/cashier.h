// Cashier: the store cashier, the hired worker of a supermarket till. It walks to the till's work
// point and stands there, rests while the player works the till and comes back when the player
// leaves it; it records itself at the supermarket's hub by its work place index. While it stands at
// its till and the player is elsewhere, it serves the front shopper: one product scanned every
// servingTime seconds, then the payment taken (the shopper pays the player, with no XP).
#pragma once
#include <string>

#include "engine/core/routine.h"
#include "staff/employee.h"

namespace game {

class CashCounterManager;

class Cashier : public Employee {
 public:
  std::string employeeName = "Cashier";
  int Amount = 0;
  engine::Ref<engine::GameObject> BankCustomer;

  void ReadFields(engine::FieldReader& f) override;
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
  CashCounterManager* MyTill() const;
  void WaitForShopper();
  void ServeShopper();
  engine::Routine FaceWorkPointSoon();
};

}  // namespace game
