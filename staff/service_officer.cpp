// The service officer: recorded at the account-opening counter of its work place.
#include "staff/service_officer.h"

#include "bank/bank_manager.h"
#include "bank/bank_reception_computer.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "staff/serviceofficer_manager.h"

namespace game {

// Registers the service officer and tells which bank counter it serves, if any, and which manager
// it belongs to.
REGISTER_COMPONENT(ServiceOfficer);

int ServiceOfficer::BankCounterIndex() const {
  // The saved work place comes first; WorkPlaceIndex is used while there is no saved record.
  const int index = savableData ? savableData->workPointIndex : WorkPlaceIndex;
  const BankManager* bank = BankManager::instance;
  if (!bank || index < 0 || index >= static_cast<int>(bank->posCounters.size())) return -1;
  const auto& counter = bank->posCounters[static_cast<size_t>(index)];
  // Work place 2 gives 2 when counter 2 is for account opening, otherwise -1.
  return counter.Reception && counter.Reception->counterType == BankCounterType::AccountOpening ? index : -1;
}

StaffRoleManagerBase* ServiceOfficer::RoleManager() const { return ServiceofficerManager::instance; }

}  // namespace game
