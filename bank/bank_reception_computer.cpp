// The counter computer's authored fields.
#include "bank/bank_reception_computer.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"

namespace game {

REGISTER_COMPONENT(BankReceptionComputer);

void BankReceptionComputer::ReadFields(engine::FieldReader& f) { f("counterId", counterId)("counterType", counterType); }

}  // namespace game
