// ItemsSavingManager: keeps the bought-items list, loads it at start-up and saves it.
#pragma once
#include <optional>

#include "engine/core/behaviour.h"
#include "premises/purchased_items_data.h"

namespace game {

class ItemsSavingManager : public engine::Behaviour {
 public:
  static ItemsSavingManager* instance;

  std::optional<PurchasedItemsData> saveData;
  bool isDataInitialized = false;

  void Awake() override;
  void OnDestroy() override;

  // Start-up routine: reads the list and registers the save action. Recreating the bought
  // objects needs the item catalog; until then every record is kept and written back unchanged.
  engine::Routine LoadAndSpawnItems();
  bool SaveGameData();
};

}  // namespace game
