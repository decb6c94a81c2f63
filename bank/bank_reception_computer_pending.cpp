// Screens of the serving flows the counter's own steps call, for as long as those flows are not in
// the build: each is weak, so the serving flows' own bodies take its place when they link.
#include "bank/bank_reception_computer.h"

namespace game {

__attribute__((weak)) void BankReceptionComputer::WorkScreenStep() {}
__attribute__((weak)) void BankReceptionComputer::ShowLockerPanel(const std::string&, const std::string&) {}
__attribute__((weak)) void BankReceptionComputer::HandleBriefCaseStatus() {}
__attribute__((weak)) void BankReceptionComputer::RestoreLoanScreens() {}

}  // namespace game
