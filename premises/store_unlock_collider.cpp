// StoreUnlockCollider's hover line and tap.
#include "premises/store_unlock_collider.h"

#include "engine/core/component_registry.h"
#include "store/super_store_manager.h"

namespace game {

// Sells the supermarket at a tap: the doors open only if the purchase call returns true, and
// without a store manager nothing happens.
REGISTER_COMPONENT(StoreUnlockCollider);

void StoreUnlockCollider::OnHoverItems() { ShowHover("Unlock Super Market!", HoverInstructionType::General, true); }

void StoreUnlockCollider::OnInteract() {
  SuperStoreManager* store = SuperStoreManager::instance;
  if (store && store->OnPurchaseSuperStore()) store->OpenMarketDoors();
}

}  // namespace game
