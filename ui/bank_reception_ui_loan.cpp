// The seated counter's loan buttons and the loan report rows.
#include "ui/bank_reception_ui.h"

#include "bank/bank_manager.h"
#include "bank/bank_reception_computer.h"
#include "core/game_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {

namespace {
void SendEvent(const char* name) {
  if (GameManager::instance) GameManager::instance->CallFireBase(name, "", 1);
}
}  // namespace

BankReceptionComputer* BankReceptionUI::OccupiedComputer() const {
  if (!BankManager::instance) return nullptr;
  engine::GameObject* counter = BankManager::instance->GetCurrentLoanCounterOccupiedByPlayer();
  return counter ? counter->GetComponent<BankReceptionComputer>() : nullptr;
}

void BankReceptionUI::OnPressCheckLoanRequest() { SendEvent("LoanReportGenerated"); }

void BankReceptionUI::DisplayLoanGeneratedReport(const std::vector<LoanReportEntry>* loanReportList) {
  if (!loanReportList) {
    engine::log::Info("Report list is Null");
    return;
  }
}

void BankReceptionUI::OnLoanApproveClick() {
  if (BankReceptionComputer* computer = OccupiedComputer()) computer->OnLoanApproved();
  SendEvent("ApproveLoanButton");
}

void BankReceptionUI::OnRejectLoanClick() {
  if (BankReceptionComputer* computer = OccupiedComputer()) computer->OnLoanReject();
  SendEvent("RejectLoanButton");
}

}  // namespace game
