// The loan report's seven rules.
#include "bank/loan_report_generator.h"

#include "engine/core/component_registry.h"
#include "engine/core/singleton.h"
#include "engine/ui/utf8.h"

namespace game {

// Turns a loan request into seven rows, each with a label, a text to read and a "Good" or "Bad"
// status that approval later counts. Yes-or-no rules go through Row, while the credit score has
// its own grading. The result depends on the request alone.
LoanReportGenerator* LoanReportGenerator::instance = nullptr;
REGISTER_COMPONENT(LoanReportGenerator);

void LoanReportGenerator::Awake() { engine::TakeNewestInstance(instance, this); }
void LoanReportGenerator::OnDestroy() { engine::ReleaseInstance(instance, this); }

namespace {

LoanReportEntry Row(const char* label, bool good, const char* goodResult, const char* badResult) {
  return {label, good ? goodResult : badResult, good ? "Good" : "Bad"};
}

// Case matters: "unemployed" does not match "Unemployed".
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

LoanReportEntry CreditScoreRow(int score) {
  const char* result = score >= 750 ? "Exceptional" : score >= 700 ? "Good" : score >= 650 ? "Fair" : "Poor";
  // The status has a single cut at 650, so "Fair" still counts as good: 650 gives "Fair" and
  // "Good", 649 gives "Poor" and "Bad".
  return {"Credit Score", result, score >= 650 ? "Good" : "Bad"};
}

}  // namespace

std::vector<LoanReportEntry> LoanReportGenerator::GenerateLoanReport(const Loan& loan) {
  // All three conditions must hold; an income of exactly 40 fails, while exactly 2 years passes.
  const bool stableJob =
      loan.personalIncome > 40 && loan.employmentYears >= 2 && !Contains(loan.employmentStatus, "Unemployed");
  const bool hasGuarantor = !loan.guarantor.empty() && !Contains(loan.guarantor, "None");
  // The debt row follows the hasGoodDebt flag, not the ratio. A loan value of 120 passes, but only
  // with bank statements. The purpose needs at least 11 decoded characters, so multi-byte letters
  // are not counted by their bytes.
  return {
      Row("DTI Ratio", loan.hasGoodDebt, "Debt-to-income ratio within acceptable range",
          "Debt-to-income ratio is too high"),
      Row("Loan Value", loan.loanValue <= 120 && loan.hasBankStatements, "Loan value within acceptable range",
          "Loan value is too high"),
      CreditScoreRow(loan.creditScore),
      Row("Employment Stability", stableJob, "Reliable employment history", "Income/employment may be risky"),
      Row("Number of Guarantors", hasGuarantor, "Meets reference requirements", "No guarantors provided"),
      Row("Loan Purpose", engine::DecodeUtf8(loan.loanPurpose).size() > 10, "Loan Purpose is Convincing and Strong", "Purpose is unclear"),
      Row("Decuments", loan.hasID, "All minimum requirements met", "One or more approval criteria not met"),
  };
}

}  // namespace game
