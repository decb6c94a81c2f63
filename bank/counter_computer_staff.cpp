// The counter computer's staff half: the clerk linked to the counter and serving while the player
// is away. The staff work fills these in; until then a counter has no clerk to move.
#include "bank/bank_reception_computer.h"

namespace game {

void BankReceptionComputer::HandleEmployeeBehavior() {}
void BankReceptionComputer::LinkCashierRole() {}
void BankReceptionComputer::SendClerkToRest() {}
void BankReceptionComputer::SendClerkBackToWork() {}

}  // namespace game
