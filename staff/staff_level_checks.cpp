// The staff roles' level checks in their fixed order.
#include "staff/staff_level_checks.h"

#include "staff/atm_officer_manager.h"
#include "staff/cashier_manager.h"
#include "staff/cleaner_manager.h"
#include "staff/operation_officer_manager.h"
#include "staff/serviceofficer_manager.h"
#include "staff/technician_manager.h"
#include "staff/teller_manager.h"

namespace game {

// Calls the level check of one staff role after another and passes over a role whose manager does
// not exist, so it can run in a scene that lacks some of them.
void RunStaffLevelChecks() {
  if (CleanerManager::instance) CleanerManager::instance->EnableAllCleanersUponRequiredLevelReached();
  if (TechnicianManager::instance) TechnicianManager::instance->EnableAllTechnicianUponRequiredLevelReached();
  if (CashierManager::instance) CashierManager::instance->EnableAllCashierUponRequiredLevelReached();
  // Despite its cashier name, this call goes to
  // StaffRoleManagerBase::EnableUponRequiredLevelReached with the service officers' own
  // placeholders and level, and it does nothing until the bank's counters are ready.
  if (ServiceofficerManager::instance) ServiceofficerManager::instance->EnableAllCashierUponRequiredLevelReached();
  if (TellerManager::instance) TellerManager::instance->EnableAllCashierUponRequiredLevelReached();
  if (OperationOfficerManager::instance) OperationOfficerManager::instance->EnableAllCashierUponRequiredLevelReached();
  if (ATMOfficerManager::instance) ATMOfficerManager::instance->EnableAllATMOfficerUponRequiredLevelReached();
}

}  // namespace game
