// The seated counter's loan buttons and the loan report rows.
#include <vector>

#include "bank/bank_manager.h"
#include "bank/bank_reception_computer.h"
#include "bank/loan_manager.h"
#include "bank/loan_report_entry.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/graphics/text_mesh.h"
#include "ui/bank_reception_ui.h"

namespace game {

namespace {
// Handles the loan report and the decision on it at the counter the player occupies. A check
// request has LoanManager generate the report; DisplayLoanGeneratedReport lays its entries out as
// rows on the computer and reveals the approve and reject buttons, which forward to that computer.
// All of this finds the computer through BankManager, not through ActiveCounterId. The computer's
// isReportGen flag keeps the rows from being built twice.
constexpr float kReportRowStep = 0.028f;
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

// Null when there is no manager, no occupied loan counter or no computer on it, so callers must
// check.
BankReceptionComputer* BankReceptionUI::OccupiedComputer() const {
  if (!BankManager::instance) return nullptr;
  engine::GameObject* counter = BankManager::instance->GetCurrentLoanCounterOccupiedByPlayer();
  return counter ? counter->GetComponent<BankReceptionComputer>() : nullptr;
}

void BankReceptionUI::OnPressCheckLoanRequest() {
  if (LoanManager::instance) LoanManager::instance->GenerateLaonReport();
  LogEvent("LoanReportGenerated", "", 1);
}

void BankReceptionUI::DisplayLoanGeneratedReport(const std::vector<LoanReportEntry>* loanReportList) {
  if (!loanReportList) {
    engine::log::Info("Report list is Null");
    return;
  }
  BankReceptionComputer* computer = OccupiedComputer();
  if (!computer) {
    engine::log::Info("Counter is not Found");
    return;
  }
  // The panel is shown before the flag is tested, so opening a finished report again shows its
  // existing rows.
  Show(computer->loanReportPanel, true);
  if (computer->isReportGen) {
    EnableCheckloanReqButton(false);
    engine::log::Info("Report Already Generated");
    return;
  }
  engine::Transform* rows = computer->loanReportGenRowContainer ? &computer->loanReportGenRowContainer->transform() : nullptr;
  int index = 0;
  for (const LoanReportEntry& entry : *loanReportList) {
    engine::GameObject* row = reportRowPrefab.empty() ? nullptr : engine::Instantiate(reportRowPrefab, rows);
    // The index advances only for rows that were created, so a failed one leaves no gap. The third
    // row sits at -0.056.
    if (!row) continue;
    // Rows stack down the screen in report order.
    row->transform().localPosition = {0, -kReportRowStep * static_cast<float>(index++), 0};
    const std::vector<engine::TextMesh*> texts = row->GetComponentsInChildren<engine::TextMesh>(true);
    // The first three texts found, inactive ones included, must be label, result and status in
    // that order. A row with fewer keeps its place and its authored text.
    if (texts.size() < 3) continue;
    texts[0]->text = entry.label;
    texts[1]->text = entry.result;
    texts[2]->text = entry.status;
    // Only the exact text "Good" is green; any other status is red.
    texts[2]->color = entry.status == "Good" ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
  }
  computer->isReportGen = true;
  Show(computer->defaultPanel, false);
  // This also hides the check button.
  EnableLoanApprovedBtn(true);
  EnableLoanRejectBtn(true);
}

void BankReceptionUI::OnLoanApproveClick() {
  if (BankReceptionComputer* computer = OccupiedComputer()) computer->OnLoanApproved();
  LogEvent("ApproveLoanButton", "", 1);
}

void BankReceptionUI::OnRejectLoanClick() {
  if (BankReceptionComputer* computer = OccupiedComputer()) computer->OnLoanReject();
  LogEvent("RejectLoanButton", "", 1);
}

}  // namespace game
