// The withdrawal counter's clerk: its role manager and the safe's stacks going into the tray.
#include "staff/teller.h"

#include "bank/bank_locker_manager.h"
#include "engine/core/component_registry.h"
#include "staff/teller_manager.h"

namespace game {

REGISTER_COMPONENT(Teller);

StaffRoleManagerBase* Teller::RoleManager() const { return TellerManager::instance; }

void Teller::TransferAtSafe(engine::GameObject* tray, int safeIndex) {
  if (BankLockerManager::instance && tray) BankLockerManager::instance->pickFromSafe(tray, safeIndex);
}

}  // namespace game
