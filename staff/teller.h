// Teller: the hired clerk of the bank's withdrawal counter.
#pragma once
#include "staff/carrying_clerk.h"

namespace game {

class Teller : public CarryingClerk {
 public:
  static constexpr int kBankCounter = 2;
  Teller() { employeeName = "Teller"; }
  int BankCounterIndex() const override { return kBankCounter; }
  StaffRoleManagerBase* RoleManager() const override;
};

}  // namespace game
