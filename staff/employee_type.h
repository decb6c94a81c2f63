// EmployeeType: the nine staff roles.
#pragma once

namespace game {

enum class EmployeeType {
  ServiceOfficer = 0,
  CashierOfficer = 1,
  OperationsOfficer = 2,
  Teller = 3,
  StoreRestocker = 4,
  SecurityGuard = 5,
  Cleaner = 6,
  Technician = 7,
  ATMOfficer = 8,
};

}  // namespace game
