// The bank machine's authored fields.
#include "bank/bank_machines.h"

#include "engine/core/fields.h"

namespace game {

void BankMachines::ReadFields(engine::FieldReader& f) {
  ItemPickandPlace::ReadFields(f);
  f("machineType", machineType)("totalBalance", totalBalance);
}

}  // namespace game
