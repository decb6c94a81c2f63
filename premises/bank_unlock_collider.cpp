// BankUnlockCollider's hover line and tap.
#include "premises/bank_unlock_collider.h"

#include "bank/bank_manager.h"
#include "engine/core/component_registry.h"

namespace game {

// Looking at the bank's unlock point shows the purchase hint, and a tap passes the purchase on to
// the bank hub when there is one.
REGISTER_COMPONENT(BankUnlockCollider);

void BankUnlockCollider::OnHoverItems() { ShowHover("Unlock Bank!", HoverInstructionType::General, true); }

void BankUnlockCollider::OnInteract() {
  if (BankManager::instance) BankManager::instance->OnPurchaseBank();
}

}  // namespace game
