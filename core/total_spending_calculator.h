// TotalSpendingCalculator: works out what an older version's save had spent, for its refund, and
// removes the older files it read.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"

namespace game {

struct Departments;

class TotalSpendingCalculator : public engine::Behaviour {
 public:
  static TotalSpendingCalculator* instance;

  int totalSpent = 0;
  // The old employees' hiring prices; the staff registry's departments when none are authored,
  // so the two cannot drift apart.
  std::vector<Departments> departments;

  TotalSpendingCalculator();
  ~TotalSpendingCalculator() override;  // out of line: Departments is complete only there
  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;
  // Sets `totalSpent` from the older files, each part run to its end before the next. A file
  // that is missing or unreadable adds nothing and is left where it is.
  engine::Routine CalculateTotalSpendings();
  engine::Routine CalculateSuperStoreSpendings();
  engine::Routine CalculateUnplacedItemsSpending();
  engine::Routine CalculateEmployeesSpendings();

 private:
  const std::vector<Departments>& OldSaveDepartments() const;
};

}  // namespace game
