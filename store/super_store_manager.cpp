// The closed supermarket's answers to its unlock points.
#include "store/super_store_manager.h"

#include <string>

#include "core/game_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"

namespace game {

SuperStoreManager* SuperStoreManager::instance = nullptr;
REGISTER_COMPONENT(SuperStoreManager);

void SuperStoreManager::Awake() { engine::TakeNewestInstance(instance, this); }
void SuperStoreManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

bool SuperStoreManager::OnPurchaseSuperStore() {
  engine::log::Info("The supermarket is closed; nothing to buy");
  return false;
}

bool SuperStoreManager::UnlockCashCounter(int index) {
  engine::log::Info("The supermarket is closed; its counter {} stays locked", index);
  return false;
}

bool SuperStoreManager::UnlockSuperMarketExpension(int index) {
  engine::log::Info("The supermarket is closed; its expansion {} stays locked", index);
  return false;
}

namespace {
void CountRemoval(int& counter, const char* event) {
  ++counter;
  if (GameManager::instance) GameManager::instance->CallFireBase(event + std::to_string(counter), "", 0);
}
}  // namespace

void SuperStoreManager::OnRemoveStoreDust() { CountRemoval(dustRemovedCounter, "StoreDustRmv"); }
void SuperStoreManager::OnRemoveStoreTrash() { CountRemoval(trashPickedCounter, "StoreTrashRmv"); }
void SuperStoreManager::OnRemoveStoreWood() { CountRemoval(doorWoodsRemovedCounter, "StoreWoodRmv"); }

}  // namespace game
