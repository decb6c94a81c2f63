// The deposit counter's clerk: its role manager and the tray's stacks going into the safe.
#include "staff/cashier_officer.h"

#include "bank/bank_locker_manager.h"
#include "engine/core/component_registry.h"
#include "staff/cashier_manager.h"

namespace game {

REGISTER_COMPONENT(CashierOfficer);

StaffRoleManagerBase* CashierOfficer::RoleManager() const { return CashierManager::instance; }

void CashierOfficer::TransferAtSafe(engine::GameObject* tray, int safeIndex) {
  if (BankLockerManager::instance && tray) BankLockerManager::instance->placeInSafe(tray, safeIndex);
}

}  // namespace game
