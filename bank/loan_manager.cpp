// Loading and saving the granted-loans record.
#include "bank/loan_manager.h"

#include "core/record_saving.h"
#include "engine/core/component_registry.h"
#include "engine/core/singleton.h"

namespace game {

LoanManager* LoanManager::instance = nullptr;
REGISTER_COMPONENT(LoanManager);

namespace {
constexpr const char* kKey = "_loanRecord";
}

void LoanManager::Start() { engine::TakeNewestInstance(instance, this); }
void LoanManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

engine::Routine LoanManager::LoadCustomerLoanData() {
  co_await engine::NextFrame{};
  customersLoanRecordData = LoadRecordOrLegacyOrNew<CustomerLoanRecordData>(kKey);
  RegisterSaveAction([this] { return SaveCustomerLoanData(); });
  isDataInitialized = true;
}

bool LoanManager::SaveCustomerLoanData() {
  return SaveRecordOnceLoaded(isDataInitialized, customersLoanRecordData, kKey);
}

}  // namespace game
