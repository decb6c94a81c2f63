// The ATM's serving spot and top-ups.
#include "bank/atm_machine.h"

#include <limits>

#include "core/game_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "ui/ui_controller.h"

namespace game {

REGISTER_COMPONENT(AtmMachine);

void AtmMachine::ReadFields(engine::FieldReader& f) {
  BankMachines::ReadFields(f);
  f("minDeduction", minDeduction)("maxDeduction", maxDeduction)("atmServingPoint", atmServingPoint);
}

std::pair<engine::Transform*, AtmMachine*> AtmMachine::GetServingPoint() {
  if (isOccupie || totalBalance < 1 || !atmServingPoint) return {nullptr, nullptr};
  if (UIController::instance) UIController::instance->UpdateGameProgressText(false, "");
  isOccupie = inUse = true;
  return {&atmServingPoint->transform(), this};
}

void AtmMachine::addCash(int cash) {
  // A balance never wraps round, however many top-ups it takes.
  const long long sum = static_cast<long long>(totalBalance) + cash;
  totalBalance = static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
  if (GameManager::instance) GameManager::instance->CallFireBase("CashAddedInAtm");
}

}  // namespace game
