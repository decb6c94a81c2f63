// LoanManager: the loan hub: the request last read at a loan counter, its report, and the record of
// granted loans saved under "_loanRecord".
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "bank/customer_loan_record_data.h"
#include "bank/loan.h"
#include "bank/loan_report_entry.h"
#include "engine/core/behaviour.h"

namespace game {

class LoanManager : public engine::Behaviour {
 public:
  static LoanManager* instance;

  Loan customerLoanReqData;
  std::vector<LoanReportEntry> currentCustomerReport;
  std::optional<CustomerLoanRecordData> customersLoanRecordData;
  bool isDataInitialized = false;

  void Start() override;
  void OnDestroy() override;

  // Start-up routine: the current file, else an older version's, else a new record.
  engine::Routine LoadCustomerLoanData();
  bool SaveCustomerLoanData();

  // The check-request button: judges `customerLoanReqData` and hands the rows to the counter HUD.
  void GenerateLaonReport();
  void UpdateGeneratedReportUI(const std::vector<LoanReportEntry>& report);
  void UpdateCustomerLoanReqData(const Loan& loan) { customerLoanReqData = loan; }

  // A granted loan joins the record, which is written at once when loaded.
  void AddCustomerLoanDataInList(const Loan& loan);
  void UpdateCustomerLoanRecord(const CustomerLoanRecord& record);

  // True when at least `minGood` rows are "Good"; without arguments, when at least 0.8 of the
  // current report's rows are.
  static bool EvaluateApprovalFromReport(const std::vector<LoanReportEntry>& report, int minGood);
  bool EvaluateApprovalFromReport() const;
};

}  // namespace game
