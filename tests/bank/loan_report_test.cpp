// The loan report's rules at their boundaries and the share test over its rows.
#include <gtest/gtest.h>

#include "bank/loan_manager.h"
#include "bank/loan_report_generator.h"

namespace {

using game::Loan;
using game::LoanManager;
using game::LoanReportEntry;
using game::LoanReportGenerator;

// A request every rule calls "Good".
Loan StrongRequest() {
  // The baseline of the tests below. They take a new copy and spoil a field or two, so a changed
  // row can be traced to the changed field.
  Loan loan;
  loan.hasGoodDebt = true;
  // Below the limit of 120, and accepted only together with the bank statements.
  loan.loanValue = 80;
  loan.hasBankStatements = true;
  // Inside the band from 700 to 749, whose result text is "Good".
  loan.creditScore = 720;
  // The employment row needs all three of these: an income above 40, more than one year of work
  // and a status other than "Unemployed".
  loan.personalIncome = 60;
  loan.employmentYears = 5;
  loan.employmentStatus = "Full-time";
  loan.guarantor = "Mara Quill";
  // Longer than 10 characters, which is what the purpose row asks for.
  loan.loanPurpose = "Expanding the bakery";
  loan.hasID = true;
  return loan;
}

TEST(LoanReport, StrongRequestHasSevenGoodRowsInOrder) {
  const auto report = LoanReportGenerator::GenerateLoanReport(StrongRequest());
  // Stops the test on a wrong size, because the lines below index the report up to row 6.
  ASSERT_EQ(report.size(), 7u);
  // This order gives the row numbers used in the next test, from 0 for the debt ratio to 6 for the
  // documents. The spelling is compared exactly.
  const std::vector<std::string> labels = {"DTI Ratio",           "Loan Value",   "Credit Score", "Employment Stability",
                                           "Number of Guarantors", "Loan Purpose", "Decuments"};
  for (size_t i = 0; i < report.size(); ++i) {
    EXPECT_EQ(report[i].label, labels[i]);
    EXPECT_EQ(report[i].status, "Good") << labels[i];
  }
  EXPECT_EQ(report[6].result, "All minimum requirements met");
}

TEST(LoanReport, BoundariesOfEachRule) {
  // One changed field, or two, and the row it must show in. The change is a plain function
  // pointer, so the lambdas in the table cannot capture anything.
  struct Case {
    const char* name;
    void (*change)(Loan&);
    size_t row;
    const char* result;
    const char* status;
  };
  // Score 649 is the last "Bad" one; 650, 700 and 750 change only the result text. One year of
  // work fails even at an income of 500, so income does not make up for it. Ten accented letters
  // take 20 bytes in UTF-8 and are still too short, so the purpose is measured in characters, not
  // bytes.
  const Case cases[] = {
      {"score 650 is fair", [](Loan& l) { l.creditScore = 650; }, 2, "Fair", "Good"},
      {"score 649 is poor", [](Loan& l) { l.creditScore = 649; }, 2, "Poor", "Bad"},
      {"score 700 is good", [](Loan& l) { l.creditScore = 700; }, 2, "Good", "Good"},
      {"score 750 is exceptional", [](Loan& l) { l.creditScore = 750; }, 2, "Exceptional", "Good"},
      {"value 120 with statements", [](Loan& l) { l.loanValue = 120; }, 1, "Loan value within acceptable range", "Good"},
      {"value 120.1", [](Loan& l) { l.loanValue = 120.1f; }, 1, "Loan value is too high", "Bad"},
      {"no statements", [](Loan& l) { l.hasBankStatements = false; }, 1, "Loan value is too high", "Bad"},
      {"one year employed", [](Loan& l) { l.employmentYears = 1, l.personalIncome = 500; }, 3,
       "Income/employment may be risky", "Bad"},
      {"income of exactly 40", [](Loan& l) { l.personalIncome = 40; }, 3, "Income/employment may be risky", "Bad"},
      {"unemployed", [](Loan& l) { l.employmentStatus = "Unemployed"; }, 3, "Income/employment may be risky", "Bad"},
      {"no guarantor", [](Loan& l) { l.guarantor = "None"; }, 4, "No guarantors provided", "Bad"},
      {"empty guarantor", [](Loan& l) { l.guarantor.clear(); }, 4, "No guarantors provided", "Bad"},
      {"purpose of 10 characters", [](Loan& l) { l.loanPurpose = "A new roof"; }, 5, "Purpose is unclear", "Bad"},
      {"purpose of 11 characters", [](Loan& l) { l.loanPurpose = "A new roofs"; }, 5,
       "Loan Purpose is Convincing and Strong", "Good"},
      {"purpose of 10 accented letters", [](Loan& l) { l.loanPurpose = "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
                                                                        "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"; },
       5, "Purpose is unclear", "Bad"},
      {"bad debt", [](Loan& l) { l.hasGoodDebt = false; }, 0, "Debt-to-income ratio is too high", "Bad"},
      {"no id", [](Loan& l) { l.hasID = false; }, 6, "One or more approval criteria not met", "Bad"},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so no change carries over into the next.
    Loan loan = StrongRequest();
    c.change(loan);
    const auto report = LoanReportGenerator::GenerateLoanReport(loan);
    EXPECT_EQ(report[c.row].result, c.result) << c.name;
    EXPECT_EQ(report[c.row].status, c.status) << c.name;
  }
}

// The member call without arguments judges the hub's current report, so that must be set first.
// Six good rows of seven pass and five do not.
TEST(LoanReport, ShareTestNeedsSixOfSeven) {
  LoanManager hub;
  Loan loan = StrongRequest();
  loan.hasID = false;  // six good rows
  hub.currentCustomerReport = LoanReportGenerator::GenerateLoanReport(loan);
  EXPECT_TRUE(hub.EvaluateApprovalFromReport());
  // The missing ID still counts against the loan, so two rows are now bad and 7 - 2 = 5 are good.
  loan.hasGoodDebt = false;  // five
  hub.currentCustomerReport = LoanReportGenerator::GenerateLoanReport(loan);
  EXPECT_FALSE(hub.EvaluateApprovalFromReport());
  // The other form takes the report and the number of good rows needed. That number is inclusive:
  // five good rows meet 5 and miss 6.
  EXPECT_TRUE(LoanManager::EvaluateApprovalFromReport(hub.currentCustomerReport, 5));
  EXPECT_FALSE(LoanManager::EvaluateApprovalFromReport(hub.currentCustomerReport, 6));
}

}  // namespace
