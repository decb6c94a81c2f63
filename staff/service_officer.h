// ServiceOfficer: the hired clerk of the account-opening counter; it stands and serves, no trips.
#pragma once
#include "staff/counter_clerk.h"

namespace game {

class ServiceOfficer : public CounterClerk {
 public:
  ServiceOfficer() { employeeName = "Cashier"; }
  // Only the account-opening counter with its own index: another counter's clerk keeps its place.
  int BankCounterIndex() const override;
  StaffRoleManagerBase* RoleManager() const override;
};

}  // namespace game
