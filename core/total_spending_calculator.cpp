// The older save's refund: rack products at their unit price, half of the bought items, staff
// hired for cash.
#include "core/total_spending_calculator.h"

#include <algorithm>
#include <cstdint>

#include "core/game_manager.h"
#include "core/serialization_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "premises/purchased_items_data.h"
#include "staff/departments.h"
#include "staff/emplayees_save_data.h"
#include "staff/employee_manager.h"
#include "store/super_store_savable_data.h"

namespace game {

// Works through three older save files in turn, adds the value of each to the shared totalSpent
// and deletes a file once its entries have been gone through. CalculateTotalSpendings is the entry
// point and resets the total; the three part routines add to whatever is already there. Product
// prices come from the GameManager's catalog and hiring prices from the departments list, and an
// entry that cannot be looked up counts nothing.
TotalSpendingCalculator* TotalSpendingCalculator::instance = nullptr;
REGISTER_COMPONENT(TotalSpendingCalculator);

TotalSpendingCalculator::TotalSpendingCalculator() = default;
TotalSpendingCalculator::~TotalSpendingCalculator() = default;

namespace {
constexpr const char* kOldGameDataKey = "_gameData";

// Gives null while no GameManager exists, and the callers then skip the item. The manager
// therefore has to be up before the calculation starts, since the files are deleted whether or not
// their items were found.
const ItemData* CatalogItem(int category, int subCatId, int itemId) {
  return GameManager::instance ? GameManager::instance->GetItem(static_cast<CategoryName>(category), subCatId, itemId)
                               : nullptr;
}

// Truncated toward zero; a value no price can have counts nothing.
int64_t Whole(float value) { return value > -1e15f && value < 1e15f ? static_cast<int64_t>(value) : 0; }

// Adds in 64 bits and clamps to the int range: 2147483000 plus 1000 ends at 2147483647 instead of
// overflowing.
void AddTo(int& total, int64_t amount) {
  total = static_cast<int>(std::clamp<int64_t>(int64_t{total} + amount, INT32_MIN, INT32_MAX));
}
}  // namespace

void TotalSpendingCalculator::ReadFields(engine::FieldReader& f) { f("departments", departments); }

void TotalSpendingCalculator::Awake() { engine::TakeNewestInstance(instance, this); }
void TotalSpendingCalculator::OnDestroy() { engine::ReleaseInstance(instance, this); }

const std::vector<Departments>& TotalSpendingCalculator::OldSaveDepartments() const {
  if (departments.empty() && EmployeeManager::Instance) return EmployeeManager::Instance->departments;
  return departments;
}

engine::Routine TotalSpendingCalculator::CalculateTotalSpendings() {
  totalSpent = 0;
  co_await CalculateSuperStoreSpendings();
  co_await CalculateUnplacedItemsSpending();
  co_await CalculateEmployeesSpendings();
  // Runs even when none of the three parts found its file, because a part that returns early still
  // lets this routine go on.
  SerializationManager::DeleteFile(kOldGameDataKey);
}

engine::Routine TotalSpendingCalculator::CalculateSuperStoreSpendings() {
  const auto store = SerializationManager::Load<SuperStoreSavableData>(SuperStoreSavableData::kKey);
  if (!store) co_return;
  for (const auto& placed : store->placedItems) {
    const ItemData* item = placed ? CatalogItem(placed->catId, placed->subCatId, placed->itemId) : nullptr;
    if (!item) continue;
    AddTo(totalSpent, Whole(item->unitItemPurPrice));
    engine::log::Info("SuperMarket Item {}", item->itemName);
  }
  co_await engine::NextFrame{};
  SerializationManager::DeleteFile(SuperStoreSavableData::kKey);
}

engine::Routine TotalSpendingCalculator::CalculateUnplacedItemsSpending() {
  const auto bought = SerializationManager::Load<PurchasedItemsData>(PurchasedItemsData::kKey);
  if (!bought) co_return;
  // Prices are summed first and halved once, so odd prices do not each lose their half: 5 and 5
  // give 10 / 2 = 5, where halving each would give 4.
  int64_t sum = 0;
  for (const auto& saved : bought->savedItems) {
    const ItemData* item = saved ? CatalogItem(saved->mainCatId, saved->subCatId, saved->itemId) : nullptr;
    if (!item) continue;
    sum += item->itemPrice;
    engine::log::Info("Unplaced Item----{}", item->itemName);
  }
  co_await engine::NextFrame{};
  SerializationManager::DeleteFile(PurchasedItemsData::kKey);
  // Half, rounded down (also for a negative sum).
  AddTo(totalSpent, sum >= 0 ? sum / 2 : (sum - 1) / 2);
}

engine::Routine TotalSpendingCalculator::CalculateEmployeesSpendings() {
  const auto staff = SerializationManager::Load<EmplayeesSaveData>(EmplayeesSaveData::kKey);
  if (!staff) co_return;
  for (const EmployeeSavableData& saved : staff->savedEmployees) {
    // Fetched again for each employee, because the wait at the end of the loop lets other code run
    // and the list may be a different one by the next frame.
    const auto& all = OldSaveDepartments();
    const auto department = std::find_if(all.begin(), all.end(), [&](const Departments& d) {
      return static_cast<int>(d.deptEmployeeType) == saved.employeeType;
    });
    if (department == all.end()) {
      engine::log::Info("Invalid Department");
      continue;
    }
    // The saved id is a position in avlEmployees, so an id equal to the size is already out of
    // range.
    if (saved.employeeId < 0 || saved.employeeId >= static_cast<int>(department->avlEmployees.size())) {
      engine::log::Info("Invalid Employe ID");
      continue;
    }
    const EmployeeData& entry = department->avlEmployees[static_cast<size_t>(saved.employeeId)];
    // An entry can carry several costs. Each one in Cash is added with its fraction dropped, so
    // 500.9 adds 500, and costs of other types are passed over.
    for (const HiringCost& cost : entry.hiringCosts) {
      if (cost.type != CostType::Cash) continue;
      engine::log::Info("Employeee-----{}------{}", EmployeeTypeName(department->deptEmployeeType), entry.employeeTag);
      AddTo(totalSpent, Whole(cost.price));
    }
    co_await engine::NextFrame{};
  }
  SerializationManager::DeleteFile(EmplayeesSaveData::kKey);
}

}  // namespace game
