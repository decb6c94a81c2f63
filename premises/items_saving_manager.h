// ItemsSavingManager: keeps the bought-items list (one record per bought item or unopened box,
// shared with the live object), rebuilds the bought objects at start-up and saves the list.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "premises/purchased_items_data.h"

namespace game {

struct ItemData;

class ItemsSavingManager : public engine::Behaviour {
 public:
  static ItemsSavingManager* instance;
  // Where bought items gather when the scene names no spawn point: the hall's spawn point.
  static constexpr const char* kSpawnPointName = "ItemSpawnPoint";
  static constexpr engine::Vec3 kFallbackSpawnPosition{0, 0, -4};
  static constexpr float kScatterRadius = 1.5f;
  static constexpr float kRespawnInterval = 0.1f;
  // Saved poses outside this box (or not finite) are not trusted.
  static constexpr float kWorldHalfExtent = 500;
  static constexpr float kWorldMinY = -50;
  static constexpr float kWorldMaxY = 200;

  engine::Ref<engine::GameObject> itemsSpawnPoint;  // authored
  std::optional<PurchasedItemsData> saveData;
  std::vector<engine::Ref<engine::GameObject>> spawnedItems;  // non-box items rebuilt at start-up
  bool isDataInitialized = false;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;

  // Start-up routine: reads the list, rebuilds one record every 0.1 s, registers the save action.
  engine::Routine LoadAndSpawnItems();
  // Adds the record once (the same record object is never listed twice); with `defaultPosition`
  // its pose is first scattered around the spawn point. Ignored before loading has finished.
  void AddPurchasedItem(const SharedItemSavingProps& item, bool defaultPosition);
  void OnRemoveItem(const SharedItemSavingProps& item);
  bool SaveGameData();
  // Tutorial target: ids are a category name, a sub-category and an item id.
  engine::Transform* GetItemById(const std::vector<std::string>& ids);

  // A point within 1.5 of `centre` in x and z (a point of the unit sphere, scaled), at its height.
  static engine::Vec3 ScatterAround(const engine::Vec3& centre);
  // A pose within 1.5 of the spawn point in x and z, at its height and rotation, drawn anew.
  void SetDefaultPose(ItemSavingProps& record) const;
  engine::Vec3 SpawnPosition() const;
  engine::Quat SpawnRotation() const;
  // Whether the record's saved pose can be used (finite, inside the world, a real rotation).
  static bool IsUsablePose(const ItemSavingProps& record);

 private:
  void ResolveSpawnPoint();
  // Recreates one record's object; false when it was skipped (no catalog entry or template).
  bool SpawnSavedItem(const SharedItemSavingProps& record);
};

}  // namespace game
