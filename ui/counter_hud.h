// CounterHUD: the team's short name for the seated counter's overlay, BankReceptionUI.
#pragma once
#include "ui/bank_reception_ui.h"

namespace game {

using CounterHUD = BankReceptionUI;

}  // namespace game
