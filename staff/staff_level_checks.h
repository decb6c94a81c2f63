// The seven staff roles' level checks, run in their fixed order at start-up and after a level-up.
#pragma once

namespace game {

// Cleaners, technicians, cashier officers, service officers, tellers, operations officers, ATM officers.
void RunStaffLevelChecks();

}  // namespace game
