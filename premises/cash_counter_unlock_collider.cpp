// CashCounterUnlockCollider's hover line and tap.
#include "premises/cash_counter_unlock_collider.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "store/super_store_manager.h"

namespace game {

// Shows the unlock text while the counter is aimed at and, on a tap, asks the store manager to
// unlock the counter at unlockIndex; with no manager present the tap does nothing.
REGISTER_COMPONENT(CashCounterUnlockCollider);

void CashCounterUnlockCollider::ReadFields(engine::FieldReader& f) { f("unlockIndex", unlockIndex); }

void CashCounterUnlockCollider::OnHoverItems() {
  ShowHover("Unlock Super Market Cash Counter!", HoverInstructionType::Unknown, true);
}

void CashCounterUnlockCollider::OnInteract() {
  if (SuperStoreManager::instance) SuperStoreManager::instance->UnlockCashCounter(unlockIndex);
}

}  // namespace game
