// CashierOfficer: the hired clerk of the bank's deposit counter; it empties a full tray into a safe.
#pragma once
#include "staff/tray_clerk.h"

namespace game {

class CashierOfficer : public TrayClerk {
 public:
  static constexpr int kBankCounter = 1;
  engine::Ref<engine::GameObject> bankDepositReception;

  CashierOfficer() { employeeName = "CashierOfficer"; }
  int BankCounterIndex() const override { return kBankCounter; }
  StaffRoleManagerBase* RoleManager() const override;
  engine::Ref<engine::GameObject>& Reception() override { return bankDepositReception; }

 protected:
  Employeestate StateAtSafe() const override { return Employeestate::PlaceMoneyInSafe; }
  void TransferAtSafe(engine::GameObject* tray, int safeIndex) override;
};

}  // namespace game
