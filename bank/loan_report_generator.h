// LoanReportGenerator: judges a loan request row by row into the seven-row report.
#pragma once
#include <vector>

#include "bank/loan.h"
#include "bank/loan_report_entry.h"
#include "engine/core/behaviour.h"

namespace game {

class LoanReportGenerator : public engine::Behaviour {
 public:
  static LoanReportGenerator* instance;

  void Awake() override;
  void OnDestroy() override;

  // The rules need no scene state, so the hub can judge a request even without this object.
  static std::vector<LoanReportEntry> GenerateLoanReport(const Loan& loan);
};

}  // namespace game
