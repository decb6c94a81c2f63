// The ID scanner on the technicians' list of broken scanners.
#include "bank/card_machine.h"

namespace game {

void CardMachine::AddToBrokenScanners() {}
void CardMachine::RemoveFromBrokenScanners() {}

}  // namespace game
