// AtmOfficer: a hired officer that claims low ATMs, walks to them and refills them from the player's cash.
#pragma once
#include <string>

#include "staff/employee.h"

namespace game {

class AtmMachine;

class AtmOfficer : public Employee {
 public:
  static constexpr int kMinRefill = 100;
  static constexpr int kMaxRefill = 1000;

  std::string employeeName = "ATM Officer";
  int WorkPlaceIndex = -1;
  engine::Ref<game::AtmMachine> AtmMachine;
  bool workSpaceUnlockCheck = false;

  void ReadFields(engine::FieldReader& f) override;
  void OnSpawn(std::shared_ptr<EmployeeSavableData> data, DeptWorkPlaceRef workPlace, float _servingTime,
               float _managerCommunicationDelay) override;
  void SetPosition() override { PlaceByState(); }
  void RegisterWithWorkManager() override;
  void UnRegisterWithWorkManager() override;
  void OnHoverItems() override { ShowHoverName(employeeName, -1); }


  void MoveToWorkPlace();
  void MoveToRestArea() { Employee::MoveToRestArea(); }
  void WaitingForATMMachineLowBalance();
  void RefillingCash();

  // One refill's charge for the player's cash: the cash held to [100, 1000].
  static int RefillAmount(int playerCash);

 protected:
  void RoleStep() override;

 private:
  void RestThenLook();
  // Claims the next low ATM and heads there; false when none is low.
  bool ClaimNextAtm();
  void ReleaseAtm();
};

}  // namespace game
