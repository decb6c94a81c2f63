// OperationsOfficer: the hired clerk of the bank's locker counter.
#pragma once
#include "staff/carrying_clerk.h"

namespace game {

class OperationsOfficer : public CarryingClerk {
 public:
  static constexpr int kBankCounter = 3;
  OperationsOfficer() { employeeName = "Operations Officer"; }
  int BankCounterIndex() const override { return kBankCounter; }
  StaffRoleManagerBase* RoleManager() const override;
};

}  // namespace game
