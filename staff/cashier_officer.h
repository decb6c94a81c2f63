// CashierOfficer: the hired clerk of the bank's deposit counter.
#pragma once
#include "staff/carrying_clerk.h"

namespace game {

class CashierOfficer : public CarryingClerk {
 public:
  static constexpr int kBankCounter = 1;
  CashierOfficer() { employeeName = "CashierOfficer"; }
  int BankCounterIndex() const override { return kBankCounter; }
  StaffRoleManagerBase* RoleManager() const override;
};

}  // namespace game
