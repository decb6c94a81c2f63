// SuperMarketExpensionUnlockCollider's hover line and tap.
#include "premises/super_market_expension_unlock_collider.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "store/super_store_manager.h"

namespace game {

// Offers one supermarket expansion for unlocking and passes its index to the store manager, which
// handles the unlock itself.
REGISTER_COMPONENT(SuperMarketExpensionUnlockCollider);

// Each collider's data must name its own expansion; a collider without a value would keep index 0.
void SuperMarketExpensionUnlockCollider::ReadFields(engine::FieldReader& f) { f("unlockIndex", unlockIndex); }

void SuperMarketExpensionUnlockCollider::OnHoverItems() {
  ShowHover("Unlock Super Market Expesnion!", HoverInstructionType::Unknown, true);
}

void SuperMarketExpensionUnlockCollider::OnInteract() {
  if (SuperStoreManager::instance) SuperStoreManager::instance->UnlockSuperMarketExpension(unlockIndex);
}

}  // namespace game
