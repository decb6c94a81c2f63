// Loading and saving the bought-items list.
#include "premises/items_saving_manager.h"

#include "core/record_saving.h"
#include "engine/core/component_registry.h"
#include "engine/core/singleton.h"

namespace game {

ItemsSavingManager* ItemsSavingManager::instance = nullptr;
REGISTER_COMPONENT(ItemsSavingManager);

namespace {
constexpr const char* kKey = "PurchasedItems";
}

void ItemsSavingManager::Awake() { engine::TakeNewestInstance(instance, this); }
void ItemsSavingManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

engine::Routine ItemsSavingManager::LoadAndSpawnItems() {
  saveData = LoadRecordOrNew<PurchasedItemsData>(kKey);
  isDataInitialized = true;
  RegisterSaveAction([this] { return SaveGameData(); });
  co_return;
}

bool ItemsSavingManager::SaveGameData() { return SaveRecordOnceLoaded(isDataInitialized, saveData, kKey); }

}  // namespace game
