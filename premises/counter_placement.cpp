// CounterPlacement: the drop's refresh of the visitors-present flag.
#include "premises/counter_placement.h"

#include "bank/bank_manager.h"
#include "engine/core/component_registry.h"

namespace game {

REGISTER_COMPONENT(CounterPlacement);

void CounterPlacement::BeforeDrop() {
  if (BankManager::instance) BankManager::instance->CheckAllChairsAreFree();
}

}  // namespace game
