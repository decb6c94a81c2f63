// LoanReportEntry: one judged row of a loan report.
#pragma once
#include <string>

namespace game {

struct LoanReportEntry {
  std::string label;
  std::string result;
  std::string status;  // "Good" or "Bad"
  bool operator==(const LoanReportEntry&) const = default;
};

}  // namespace game
