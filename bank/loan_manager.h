// LoanManager: the granted-loans record, loaded at start-up and saved under "_loanRecord".
#pragma once
#include <optional>

#include "bank/customer_loan_record_data.h"
#include "engine/core/behaviour.h"

namespace game {

class LoanManager : public engine::Behaviour {
 public:
  static LoanManager* instance;

  std::optional<CustomerLoanRecordData> customersLoanRecordData;
  bool isDataInitialized = false;

  void Start() override;
  void OnDestroy() override;

  // Start-up routine: the current file, else an older version's, else a new record.
  engine::Routine LoadCustomerLoanData();
  bool SaveCustomerLoanData();
};

}  // namespace game
