// The counter computer's serving flows: confirming, paying out and turning visitors away. The
// serving work fills these in; until then a press changes nothing.
#include "bank/bank_reception_computer.h"

namespace game {

void BankReceptionComputer::OnPressConfirm() {}
void BankReceptionComputer::OnPressConfirmID() {}
void BankReceptionComputer::OnPressReject() {}
void BankReceptionComputer::SpawnOneDollarNote(const std::string&) {}
void BankReceptionComputer::ClearNote() {}
void BankReceptionComputer::StopCashAnimation() {}
void BankReceptionComputer::OnLoanApproved() {}
void BankReceptionComputer::OnLoanReject() {}
void BankReceptionComputer::WorkScreenStep() {}
void BankReceptionComputer::ShowLockerPanel(const std::string&, const std::string&) {}
void BankReceptionComputer::HandleBriefCaseStatus() {}
void BankReceptionComputer::RestoreLoanScreens() {}

}  // namespace game
