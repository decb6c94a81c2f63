// Loading, rebuilding and saving the bought-items list.
#include "premises/items_saving_manager.h"

#include <cmath>

#include "bank/bank_manager.h"
#include "core/game_manager.h"
#include "core/record_saving.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/singleton.h"
#include "engine/graphics/outline.h"
#include "engine/physics/rigidbody.h"
#include "premises/box.h"
#include "premises/catalog_item_ids.h"
#include "premises/i_runtime_spawn.h"
#include "premises/item_pickand_place.h"

namespace game {

using engine::Quat;
using engine::Vec3;

// Restores bought objects from the saved record list and keeps that list in step with later
// purchases and removals. LoadAndSpawnItems reads the list, rebuilds its records one by one
// through SpawnSavedItem, then raises isDataInitialized and registers the save action; until that
// flag is up, AddPurchasedItem and OnRemoveItem ignore their calls. Records are shared handles, so
// a change made through a live object's handle is also a change to the list that gets saved. A
// record that cannot be rebuilt stays listed.
ItemsSavingManager* ItemsSavingManager::instance = nullptr;
REGISTER_COMPONENT(ItemsSavingManager);

namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Describe(const ItemSavingProps& r) {
  return std::to_string(r.mainCatId) + "_" + std::to_string(r.subCatId) + "_" + std::to_string(r.itemId);
}

}  // namespace

void ItemsSavingManager::ReadFields(engine::FieldReader& f) { f("itemsSpawnPoint", itemsSpawnPoint); }

void ItemsSavingManager::Awake() { engine::TakeNewestInstance(instance, this); }
void ItemsSavingManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void ItemsSavingManager::ResolveSpawnPoint() {
  // An authored reference wins over the search by name. When both fail the reference stays empty,
  // and SpawnPosition and SpawnRotation answer with their fallbacks.
  if (itemsSpawnPoint) return;
  itemsSpawnPoint = engine::Engine::Get().Find(kSpawnPointName);
  if (!itemsSpawnPoint)
    engine::log::Warning("No {} in the scene; bought items gather at ({}, {}, {})", kSpawnPointName,
                         kFallbackSpawnPosition.x, kFallbackSpawnPosition.y, kFallbackSpawnPosition.z);
}

Vec3 ItemsSavingManager::SpawnPosition() const {
  return itemsSpawnPoint ? itemsSpawnPoint->transform().position() : kFallbackSpawnPosition;
}

Quat ItemsSavingManager::SpawnRotation() const {
  return itemsSpawnPoint ? itemsSpawnPoint->transform().rotation() : Quat{1, 0, 0, 0};
}

Vec3 ItemsSavingManager::ScatterAround(const Vec3& centre) {
  // A point inside the unit sphere, by rejection so that it is uniform.
  Vec3 r;
  do {
    r = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
  } while (glm::dot(r, r) > 1);
  // Only x and z of the sample are used, so points gather more densely near the centre than at the
  // rim. For example, r = (0.6, 0.5, -0.4) shifts x by 0.9 and z by -0.6 and leaves the height
  // alone.
  return {centre.x + r.x * kScatterRadius, centre.y, centre.z + r.z * kScatterRadius};
}

void ItemsSavingManager::SetDefaultPose(ItemSavingProps& record) const {
  record.itemPosition = ScatterAround(SpawnPosition());
  record.itemRotation = SpawnRotation();
}

// The bounds are inclusive: y = -50 passes and y = -50.1 does not. The rotation may be off unit
// length, between 0.5 and 1.5, because SpawnSavedItem normalizes it; an all-zero quaternion fails
// here, since normalizing it would divide by zero.
bool ItemsSavingManager::IsUsablePose(const ItemSavingProps& r) {
  const Vec3& p = r.itemPosition;
  const Quat& q = r.itemRotation;
  if (!Finite(p) || !std::isfinite(q.w) || !Finite({q.x, q.y, q.z})) return false;
  const float length = glm::length(q);
  return std::abs(p.x) <= kWorldHalfExtent && std::abs(p.z) <= kWorldHalfExtent && p.y >= kWorldMinY &&
         p.y <= kWorldMaxY && length > 0.5f && length < 1.5f;
}

engine::Routine ItemsSavingManager::LoadAndSpawnItems() {
  ResolveSpawnPoint();
  saveData = LoadRecordOrNew<PurchasedItemsData>(PurchasedItemsData::kKey);
  spawnedItems.clear();
  // A copy of the handles: the list itself is what gets written back, whatever is rebuilt.
  const std::vector<SharedItemSavingProps> records = saveData->savedItems;
  for (const SharedItemSavingProps& record : records) {
    // A skipped record costs no wait. With ten records of which four are skipped, the routine
    // waits six times, about 0.6 s in all.
    if (!SpawnSavedItem(record)) continue;
    co_await engine::Wait{kRespawnInterval};
  }
  isDataInitialized = true;
  RegisterSaveAction([this] { return SaveGameData(); });
}

// Tests the record for a catalog entry, a non-negative count and a template, and gives up at the
// first that is lacking without touching the saved list. Only then is the object set up and tied
// to its record.
bool ItemsSavingManager::SpawnSavedItem(const SharedItemSavingProps& record) {
  if (!record) return false;
  const GameManager* catalog = GameManager::instance;
  const ItemData* item = catalog ? catalog->GetItem(static_cast<CategoryName>(record->mainCatId), record->subCatId,
                                                    record->itemId)
                                 : nullptr;
  if (!item) {
    engine::log::Warning("Bought item {} is not in the catalog; kept in the save, not rebuilt", Describe(*record));
    return false;
  }
  // Zero passes this test, so a record with a count of 0 is still rebuilt.
  if (record->itemCount < 0) {
    engine::log::Warning("Bought item {} has a count of {}; kept in the save, not rebuilt", Describe(*record),
                         record->itemCount);
    return false;
  }
  Vec3 position;
  Quat rotation;
  // A record without isPlacedRight gets a freshly scattered pose at each load, however usable its
  // saved one is. The pose chosen here goes to the new object and is not written into the record
  // by this method.
  if (record->isPlacedRight && IsUsablePose(*record)) {
    position = record->itemPosition;
    rotation = glm::normalize(record->itemRotation);
  } else {
    if (record->isPlacedRight)
      engine::log::Warning("Bought item {} has an unusable saved pose; it comes back near the spawn point",
                           Describe(*record));
    position = ScatterAround(SpawnPosition());
    rotation = SpawnRotation();
  }
  const engine::TemplateRef& prefab = record->isInBox ? item->itemBoxPrefab : item->itemPrefab;
  // An empty template reference and a failed instantiation both end as null and share the warning
  // below.
  engine::GameObject* object = prefab ? engine::Instantiate(prefab.name, position, rotation) : nullptr;
  if (!object) {
    engine::log::Warning("Bought item {} has no template to rebuild it from; kept in the save", Describe(*record));
    return false;
  }
  object->SetActive(true);
  auto* body = object->GetComponent<engine::Rigidbody>();
  // The body is added when the template has none, and is set to fall under gravity whatever the
  // template said.
  if (!body) body = object->AddComponent<engine::Rigidbody>();
  body->useGravity = true;
  body->isKinematic = false;
  auto* pick = object->GetComponent<ItemPickandPlace>();
  if (record->isInBox) {
    if (auto* box = object->GetComponent<Box>()) box->RefrenceBoxItemData(*item);
  } else {
    if (pick) {
      pick->itemId = item->itemID;
      pick->itemName = item->itemName;
    }
    // Boxed items are left out, so GetItemById finds only unpacked ones in this list.
    spawnedItems.emplace_back(object);
  }
  // The record is handed over before OnSpawnSavedItem runs, so that hook can already rely on it.
  if (pick) pick->UpdateItemSavingData(record);
  if (auto* spawn = object->GetComponent<IRuntimeSpawn>()) spawn->OnSpawnSavedItem();
  return true;
}

void ItemsSavingManager::AddPurchasedItem(const SharedItemSavingProps& item, bool defaultPosition) {
  if (!isDataInitialized || !saveData || !item) return;
  // Handles are compared, not contents: two purchases of the same catalog item are separate
  // records and both stay listed. A repeated handle returns before SetDefaultPose, so its pose is
  // not redrawn.
  for (const SharedItemSavingProps& listed : saveData->savedItems)
    if (listed == item) return;
  if (defaultPosition) SetDefaultPose(*item);
  saveData->savedItems.push_back(item);
}

void ItemsSavingManager::OnRemoveItem(const SharedItemSavingProps& item) {
  if (!isDataInitialized || !saveData || !item) return;
  if (std::erase(saveData->savedItems, item) > 0) engine::log::Info("Item Removed");
}

bool ItemsSavingManager::SaveGameData() { return SaveRecordOnceLoaded(isDataInitialized, saveData, PurchasedItemsData::kKey); }

// Searches the objects rebuilt at start-up first and the bank's machines second, returning the
// first match. Ids that do not parse give null. Besides searching, it switches on the outline of a
// match from the first group; a bank machine is returned as it is.
engine::Transform* ItemsSavingManager::GetItemById(const std::vector<std::string>& ids) {
  const std::optional<CatalogItemIds> wanted = ParseCatalogItemIds(ids, 3);
  if (!wanted) return nullptr;
  for (const auto& ref : spawnedItems) {
    engine::GameObject* object = ref.get();
    const ItemPickandPlace* pick = object ? object->GetComponent<ItemPickandPlace>() : nullptr;
    const ItemSavingProps* record = pick ? pick->itemsSavingProps.get() : nullptr;
    // Entries whose object, item component or record is absent are passed over, so the list may
    // hold stale references.
    if (!record || !wanted->Matches(record->mainCatId, record->subCatId, record->itemId)) continue;
    if (auto* outline = object->GetComponent<engine::Outline>()) outline->SetEnabled(true);
    return &object->transform();
  }
  // An item bought after start-up is found only among the bank's placed machines.
  const BankManager* bank = BankManager::instance;
  engine::GameObject* machine =
      bank ? bank->GetBankMachine(static_cast<int>(wanted->category), wanted->subCatId, wanted->itemId) : nullptr;
  return machine ? &machine->transform() : nullptr;
}

}  // namespace game
