// The loan hub: the report hand-over and the granted-loans record.
#include "bank/loan_manager.h"

#include <algorithm>

#include "bank/loan_report_generator.h"
#include "core/record_saving.h"
#include "engine/core/component_registry.h"
#include "engine/core/singleton.h"
#include "ui/bank_reception_ui.h"

namespace game {

// Holds the loan request being judged, its report and the record of granted loans.
// GenerateLaonReport turns customerLoanReqData into currentCustomerReport and shows it, and the
// approval check without arguments reads that stored report, so it must run after the generation.
// LoadCustomerLoanData has to finish loading the record before a granted loan can be added.
LoanManager* LoanManager::instance = nullptr;
REGISTER_COMPONENT(LoanManager);

namespace {
int GoodRows(const std::vector<LoanReportEntry>& report) {
  return static_cast<int>(std::count_if(report.begin(), report.end(), [](const auto& e) { return e.status == "Good"; }));
}
}  // namespace

void LoanManager::Start() { engine::TakeNewestInstance(instance, this); }
void LoanManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

engine::Routine LoanManager::LoadCustomerLoanData() {
  co_await engine::NextFrame{};
  customersLoanRecordData = LoadRecordOrLegacyOrNew<CustomerLoanRecordData>(CustomerLoanRecordData::kKey);
  RegisterSaveAction([this] { return SaveCustomerLoanData(); });
  // Set last, once the record is in place, because SaveCustomerLoanData passes this flag to the
  // save helper.
  isDataInitialized = true;
}

bool LoanManager::SaveCustomerLoanData() {
  return SaveRecordOnceLoaded(isDataInitialized, customersLoanRecordData, CustomerLoanRecordData::kKey);
}

void LoanManager::GenerateLaonReport() {
  currentCustomerReport = LoanReportGenerator::GenerateLoanReport(customerLoanReqData);
  UpdateGeneratedReportUI(currentCustomerReport);
}

void LoanManager::UpdateGeneratedReportUI(const std::vector<LoanReportEntry>& report) {
  if (BankReceptionUI::instance) BankReceptionUI::instance->DisplayLoanGeneratedReport(&report);
}

void LoanManager::AddCustomerLoanDataInList(const Loan& loan) {
  UpdateCustomerLoanRecord({loan.customerName, loan.customerID, loan.loanType, loan.loanValue, loan.paymentMonths,
                            loan.paymentPerMonth, loan.paymentPlan, loan.personalIncome});
}

void LoanManager::UpdateCustomerLoanRecord(const CustomerLoanRecord& record) {
  // Until the record is loaded there is no list to append to, and the loan is not recorded.
  if (!customersLoanRecordData) return;
  customersLoanRecordData->customerLoanRecords.push_back(record);
  SaveCustomerLoanData();
}

// Compares an absolute count, whatever the report's length; a minGood of 0 passes even an empty
// report.
bool LoanManager::EvaluateApprovalFromReport(const std::vector<LoanReportEntry>& report, int minGood) {
  return GoodRows(report) >= minGood;
}

bool LoanManager::EvaluateApprovalFromReport() const {
  // Keeps the division below from dividing by zero.
  if (currentCustomerReport.empty()) return false;
  // With seven rows, 6 good ones give 0.857 and pass, 5 give 0.714 and fail. The casts matter:
  // integer division would yield 0 for anything short of all rows.
  return static_cast<float>(GoodRows(currentCustomerReport)) / static_cast<float>(currentCustomerReport.size()) >= 0.8f;
}

}  // namespace game
