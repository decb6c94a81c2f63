// BankCounterUnlockCollider's hover line and tap.
#include "premises/bank_counter_unlock_collider.h"

#include "bank/bank_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "premises/counter_unlock_gates.h"

namespace game {

// Turns a tap into a request to the bank hub to unlock the cash counter numbered unlockIndex.
REGISTER_COMPONENT(BankCounterUnlockCollider);

void BankCounterUnlockCollider::ReadFields(engine::FieldReader& f) { f("unlockIndex", unlockIndex); }

void BankCounterUnlockCollider::OnHoverItems() { CounterUnlockGates::Hover("Unlock Bank Cash Counter!", false); }

void BankCounterUnlockCollider::OnInteract() {
  if (!CounterUnlockGates::Pass(unlockIndex) || !BankManager::instance) return;
  // The tutorial step is reported after a successful unlock; a closed gate, an absent hub or a
  // refusal returns before it.
  if (!BankManager::instance->UnlockCashCounter(unlockIndex)) return;
  CounterUnlockGates::ReportTutorialStep(unlockIndex);
}

}  // namespace game
