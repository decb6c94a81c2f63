// CountingMachine: the click, pulse and tutorial step of a tap on the machine.
#include "bank/counting_machine.h"

#include "bank/vault_steps.h"
#include "engine/core/component_registry.h"

namespace game {
REGISTER_COMPONENT(CountingMachine);

void CountingMachine::OnInteract(int) {
  ClickWithPulse();
  CompleteTutorialStep("Serve_DepositCustomer", "Deposit_Customer", "Press_Deposit_CountingMachine");
}

}  // namespace game
