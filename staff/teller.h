// Teller: the hired clerk of the bank's withdrawal counter; it fills an empty tray from a safe.
#pragma once
#include "staff/tray_clerk.h"

namespace game {

class Teller : public TrayClerk {
 public:
  static constexpr int kBankCounter = 2;
  engine::Ref<engine::GameObject> bankWithDrawReception;

  Teller() { employeeName = "Teller"; }
  int BankCounterIndex() const override { return kBankCounter; }
  StaffRoleManagerBase* RoleManager() const override;
  engine::Ref<engine::GameObject>& Reception() override { return bankWithDrawReception; }

 protected:
  Employeestate StateAtSafe() const override { return Employeestate::PickMoneyFromSafe; }
  void TransferAtSafe(engine::GameObject* tray, int safeIndex) override;
};

}  // namespace game
