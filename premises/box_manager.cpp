// BoxManager: recording and queueing orders, the delivery routine, delivering and opening boxes.
#include "premises/box_manager.h"

#include <algorithm>

#include "core/game_controller.h"
#include "core/game_events.h"
#include "core/sound_controller.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "engine/graphics/outline.h"
#include "engine/physics/rigidbody.h"
#include "premises/box.h"
#include "premises/catalog_item_ids.h"
#include "premises/item_hands.h"
#include "premises/items_saving_manager.h"
#include "ui/game_tutorial_manager.h"

namespace game {

// A paid order becomes saving records first and boxes later. StartSpawnBoxes makes a record per
// unit and queues the lines, SpawnBoxesRoutine works through the queue at intervals, and SpawnBox
// hands each record to its box. isSpawningBoxes keeps a single routine running, which also serves
// lines queued while it waits. Delivered boxes enter spawnedBoxes through
// Box::RefrenceBoxItemData, can be found there by GetBoxById, and leave it when opened. Start
// looks up a delivery point that was not authored; without one, boxes land around the fallback
// position.
BoxManager* BoxManager::instance = nullptr;
REGISTER_COMPONENT(BoxManager);

void BoxManager::ReadFields(engine::FieldReader& f) {
  f("spawnPoint", spawnPoint)("spawnInterval", spawnInterval);
  std::string sound;
  f("boxDeliverSound", sound);
  if (!sound.empty()) boxDeliverSound = engine::AudioClip::Load(sound);
}

void BoxManager::Awake() { engine::TakeNewestInstance(instance, this); }
void BoxManager::Start() { ResolveSpawnPoint(); }
void BoxManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void BoxManager::ResolveSpawnPoint() {
  // An authored point takes precedence over the search by name.
  if (spawnPoint) return;
  spawnPoint = engine::Engine::Get().Find(kDeliveryPointName);
  if (!spawnPoint)
    engine::log::Warning("No {} in the scene; boxes land at ({}, {}, {})", kDeliveryPointName,
                         kFallbackDeliveryPosition.x, kFallbackDeliveryPosition.y, kFallbackDeliveryPosition.z);
}

void BoxManager::StartSpawnBoxes(const std::vector<BoxDataToSpawn>& order) {
  for (const BoxDataToSpawn& line : order) {
    if (line.count <= 0) {
      engine::log::Warning("Order line for {} with {} units ignored", line.item.itemName, line.count);
      continue;
    }
    SpawnItemData queued{.itemCount = line.count, .item = line.item, .savingProps = {}};
    // One record per unit keeps savingProps as long as itemCount, which the routine relies on when
    // it indexes by box. A line of 3 gives three records, each holding the item's own
    // itemquantity, not the 3.
    for (int unit = 0; unit < line.count; ++unit) {
      auto record = std::make_shared<ItemSavingProps>();
      record->mainCatId = line.item.mainCatID;
      record->subCatId = line.item.subCatID;
      record->itemId = line.item.itemID;
      record->isInBox = true;
      record->itemCount = line.item.itemquantity;
      // The same shared record goes to the bought-items list now and to the box in SpawnBox.
      if (ItemsSavingManager::instance) ItemsSavingManager::instance->AddPurchasedItem(record, true);
      queued.savingProps.push_back(std::move(record));
    }
    boxQueue.push_back(std::move(queued));
  }
  if (!isSpawningBoxes && !boxQueue.empty()) StartRoutine(SpawnBoxesRoutine());
}

engine::Routine BoxManager::SpawnBoxesRoutine() {
  isSpawningBoxes = true;
  while (!boxQueue.empty()) {
    // The line leaves the queue before its first box lands, so boxesLeftInLine_ must count what is
    // still to come: 2, 1, 0 for a line of three.
    SpawnItemData line = std::move(boxQueue.front());
    boxQueue.pop_front();
    for (int j = 0; j < line.itemCount; ++j) {
      SpawnBox(line.item, line.savingProps[static_cast<size_t>(j)]);
      boxesLeftInLine_ = line.itemCount - 1 - j;
      if (engine::Engine* engine = engine::Engine::Current()) nextBoxAt_ = engine->time().time() + spawnInterval;
      // The wait also follows the last box. At the default 300, lines of 2 and 1 land at 0, 300
      // and 600 seconds, and the routine ends at 900. An order placed at 700 joins the queue, and
      // its first box lands at 900.
      co_await engine::Wait{spawnInterval};
    }
  }
  boxesLeftInLine_ = 0;
  isSpawningBoxes = false;
}

double BoxManager::SecondsToNextBox() const {
  engine::Engine* engine = engine::Engine::Current();
  // During the final wait isSpawningBoxes is still set although nothing more is coming, so the
  // line's remainder and the queue are checked as well.
  if (!isSpawningBoxes || (boxesLeftInLine_ == 0 && boxQueue.empty()) || !engine) return -1;
  return std::max(0.0, nextBoxAt_ - engine->time().time());
}

engine::GameObject* BoxManager::SpawnBox(const ItemData& item, const SharedItemSavingProps& record) {
  const engine::Vec3 centre = spawnPoint ? spawnPoint->transform().position() : kFallbackDeliveryPosition;
  const engine::Quat rotation = spawnPoint ? spawnPoint->transform().rotation() : engine::Quat{1, 0, 0, 0};
  engine::GameObject* object =
      item.itemBoxPrefab
          ? engine::Instantiate(item.itemBoxPrefab.name, ItemsSavingManager::ScatterAround(centre), rotation)
          : nullptr;
  if (!object) {
    // The record stays on the list, so the box comes back with the next start.
    engine::log::Warning("No box template for {}; the box arrives with the next start", item.itemName);
    return nullptr;
  }
  ShowInstruction(kDeliveredMessage);
  auto* body = object->GetComponent<engine::Rigidbody>();
  // A template without a rigidbody gets one, so that gravity can act on the box.
  if (!body) body = object->AddComponent<engine::Rigidbody>();
  body->useGravity = true;
  body->isKinematic = false;
  if (auto* box = object->GetComponent<Box>()) {
    box->RefrenceBoxItemData(item);
    box->UpdateItemSavingData(record);
  }
  if (boxDeliverSound) SoundController::Play(boxDeliverSound);
  if (GameTutorialManager::instance) GameTutorialManager::instance->OnActionBtnPressed("Cart_Btn");
  return object;
}

void BoxManager::OnAddBox(engine::GameObject* box) {
  if (box && std::find(spawnedBoxes.begin(), spawnedBoxes.end(), box) == spawnedBoxes.end())
    spawnedBoxes.emplace_back(box);
}

void BoxManager::OnRemoveBox(engine::GameObject* box) {
  // Also sweeps out references whose box no longer exists.
  std::erase_if(spawnedBoxes, [box](const engine::Ref<engine::GameObject>& r) { return !r || r.get() == box; });
}

void BoxManager::OnPressOpenBoxPickedPanel() {
  GameController* game = GameController::instance;
  engine::GameObject* held = game ? game->currentPicketItem.get() : nullptr;
  Box* box = held ? held->GetComponent<Box>() : nullptr;
  if (!box) return;
  if (!box->CanDeliverContents()) {
    // Opening would use the box up with nothing to show for it: it stays in the hand.
    ShowInstruction(Box::kNoPaintBrush);
    return;
  }
  OnRemoveBox(held);
  // Must come before unpacking, which records the item as a purchase of its own and destroys the
  // box. With its record left on the list, the box would come back with the next start beside the
  // item.
  box->RemoveItemFromSavingList();
  box->SpawnFurnitureItems();
  if (GameTutorialManager::instance) GameTutorialManager::instance->OnActionBtnPressed("Box_Open");
}

engine::GameObject* BoxManager::GetBoxById(const std::vector<std::string>& ids, bool outline) {
  // Ids that cannot be parsed find nothing; otherwise the earliest listed box that matches is
  // returned.
  const std::optional<CatalogItemIds> wanted = ParseCatalogItemIds(ids, 2);
  if (!wanted) return nullptr;
  for (const auto& ref : spawnedBoxes) {
    engine::GameObject* object = ref.get();
    const Box* box = object ? object->GetComponent<Box>() : nullptr;
    if (!box || !wanted->Matches(box->itemData.mainCatID, box->itemData.subCatID, box->itemData.itemID)) continue;
    if (outline) SetItemOutline(object, true);
    return object;
  }
  return nullptr;
}

}  // namespace game
