// CounterComputer: the team's short name for a counter's computer, BankReceptionComputer.
#pragma once
#include "bank/bank_reception_computer.h"

namespace game {

using CounterComputer = BankReceptionComputer;

}  // namespace game
