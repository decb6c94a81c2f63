// TotalSpendingCalculator: works out what an older version's save had spent, for its refund.
#pragma once
#include "engine/core/behaviour.h"

namespace game {

class TotalSpendingCalculator : public engine::Behaviour {
 public:
  static TotalSpendingCalculator* instance;

  int totalSpent = 0;

  void Awake() override;
  void OnDestroy() override;
  // Adds the older save's spending to `totalSpent`. The older records' readers are not part of
  // the game yet, so nothing is found and nothing is added.
  engine::Routine CalculateTotalSpendings();
};

}  // namespace game
