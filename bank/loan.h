// Loan: one visitor's loan request as the counter and the loan rule read it.
#pragma once
#include <string>

#include "bank/customer_loan_record_data.h"

namespace game {

struct Loan {
  std::string customerName;
  std::string customerID;
  LoanType loanType = LoanType::Personal;
  std::string loanPurpose;
  float personalIncome = 0;
  float loanValue = 0;
  int paymentMonths = 0;
  float paymentPerMonth = 0;
  std::string paymentPlan;
  float debtToIncomeRatio = 0;
  int creditScore = 0;
  std::string employmentStatus;
  int employmentYears = 0;
  std::string guarantor;
  std::string lender;
  bool hasID = false;
  bool hasIncomeProof = false;
  bool hasBankStatements = false;
  bool hasEmploymentVerification = false;
  bool hasGoodDebt = false;
  bool requiresCollateral = false;
  bool collateralProvided = false;
  bool isApproved = false;
};

}  // namespace game
