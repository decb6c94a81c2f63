// The older save's spending sum.
#include "core/total_spending_calculator.h"

#include "engine/core/component_registry.h"
#include "engine/core/singleton.h"

namespace game {

TotalSpendingCalculator* TotalSpendingCalculator::instance = nullptr;
REGISTER_COMPONENT(TotalSpendingCalculator);

void TotalSpendingCalculator::Awake() { engine::TakeNewestInstance(instance, this); }
void TotalSpendingCalculator::OnDestroy() { engine::ReleaseInstance(instance, this); }

engine::Routine TotalSpendingCalculator::CalculateTotalSpendings() { co_return; }

}  // namespace game
