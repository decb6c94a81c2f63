// StoreRack's slots: built from the slot points, filled by cartons and restored records, freed by sales.
#include "store/store_rack.h"

#include <algorithm>

#include "core/game_events.h"
#include "core/game_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "premises/items_saving_manager.h"
#include "premises/purchased_items_data.h"
#include "core/game_controller.h"
#include "premises/item_hands.h"
#include "store/store_item_delivery_rack.h"
#include "store/super_store_manager.h"
#include "ui/hud_messages.h"

namespace game {

// Keeps a rack's slots and decides what a hover or tap on it does. With empty hands a tap
// repositions the rack; with an accepted carton in hand it starts that carton's stocking run,
// which calls back into GetEmptyPlacerPointIndex and AddItemToRack. InitializeRack must have built
// the slots before products are added or restored. A slot's index is also the rackPlaceId in its
// stock entry, so the order of the slot points must stay stable between saves. placedItemsCount
// follows the occupied slots.
REGISTER_COMPONENT(StoreRack);

void StoreRack::ReadFields(engine::FieldReader& f) {
  PlacableItem::ReadFields(f);
  f("placableCategories", placableCategories)("placableSubCatIds", placableSubCatIds);
  f("placersContainer", placersContainer)("rackCustomerPoint", rackCustomerPoint);
}

namespace {
StoreItemDeliveryRack* HeldCarton(engine::GameObject* held) { return held ? held->GetComponent<StoreItemDeliveryRack>() : nullptr; }
ItemPickandPlace* HeldItem(engine::GameObject* held) { return held ? held->GetComponent<ItemPickandPlace>() : nullptr; }
engine::GameObject* Held() { return GameController::instance ? GameController::instance->currentPicketItem.get() : nullptr; }
}  // namespace

void StoreRack::OnHoverItems() {
  HudMessages* hud = HudMessages::instance;
  if (!hud) return;
  if (HandsAreEmpty()) {
    hud->DisplayHoverObjectName("Tap to Reposition Rack", true, HoverInstructionType::General);
    hud->OnChangeInteraction(0, true);
    SetItemOutline(gameObject(), true);
    return;
  }
  ItemPickandPlace* held = HeldItem(Held());
  // An item of the wrong kind, or a rack still being moved, gets the plain name and no outline.
  if (!held || !Accepts(held->mainCat, held->SubCatId) || !IsPlaced()) {
    hud->DisplayHoverObjectName(itemName, true, HoverInstructionType::Unknown);
    return;
  }
  const bool full = placedItemsCount >= static_cast<int>(rackItemPlacers.size());
  hud->DisplayHoverObjectName(full ? "This Rack Is Full" : "Tap to Place Items In Rack", true, HoverInstructionType::Warning);
  SetItemOutline(gameObject(), !full);
}

void StoreRack::OnInteract() {
  if (HandsAreEmpty()) {
    if (!canPlaceDynamically) {
      engine::log::Error("Can Not Be Placed Dynamically");
      return;
    }
    PlacableItem::OnInteract();
    return;
  }
  engine::GameObject* held = Held();
  ItemPickandPlace* item = HeldItem(held);
  if (!item) return;  // a tool only
  if (Accepts(item->mainCat, item->SubCatId) && IsPlaced()) {
    // An accepted item that is not a carton, or a carton already in its run, is ignored without a
    // message.
    if (StoreItemDeliveryRack* carton = HeldCarton(held))
      if (!carton->IsPlacingProducts()) carton->PlaceItemsInRack(this);
    return;
  }
  ShowInstruction("Can Not Place Item In This Rack");
}

void StoreRack::OnPlaceItemDynamically() {
  PlacableItem::OnPlaceItemDynamically();
  // The base call can return with the placement still unfinished, so the rack registers only once
  // its record says it is placed right and it is no longer being handled.
  if (!itemsSavingProps || !itemsSavingProps->isPlacedRight || isObjectInteracting) return;
  isPlacingDynamically = false;
  // The first placement gives the rack its id and slots; a rack moved again keeps both.
  if (!HasRackId() && SuperStoreManager::instance) SuperStoreManager::instance->OnNewRackPlaced(this);
}

void StoreRack::OnSpawnSavedItem() {
  PlacableItem::OnSpawnSavedItem();
  isPlacingDynamically = false;
  if (!itemsSavingProps || !itemsSavingProps->isPlacedRight) return;
  // The saved pose is applied before the hub hears of the rack. An unusable one leaves the rack
  // where it was spawned, and normalizing gives the transform a unit quaternion.
  if (ItemsSavingManager::IsUsablePose(*itemsSavingProps))
    transform()->SetPositionAndRotation(itemsSavingProps->itemPosition, glm::normalize(itemsSavingProps->itemRotation));
  if (objectRelatedTo == ObjectRelavance::SuperStore && SuperStoreManager::instance)
    SuperStoreManager::instance->OnPlacedRackSpawned(this);
}

int StoreRack::RackId() const { return itemsSavingProps ? itemsSavingProps->itemUniqueId : -1; }

void StoreRack::SetRackId(int id) {
  // A rack without a saved record gets a fresh one, as the id has no other home.
  if (!itemsSavingProps) itemsSavingProps = std::make_shared<ItemSavingProps>();
  itemsSavingProps->itemUniqueId = id;
}

// Rebuilds the slots from nothing, so earlier occupancy is forgotten, though product objects stay
// in the container. Skipped products use up no index: children point, point, product, point become
// slots 0, 1 and 2.
void StoreRack::InitializeRack() {
  rackItemPlacers.clear();
  placedItemsCount = 0;
  if (!placersContainer) return;
  engine::Transform& slots = placersContainer->transform();
  for (int i = 0; i < slots.childCount(); ++i) {
    engine::GameObject* point = slots.GetChild(i)->gameObject();
    if (point->GetComponent<ItemPickandPlace>()) continue;  // a stocked product, not a slot point
    RackItemPlacers slot;
    slot.itemPlacerPoint = point;
    rackItemPlacers.push_back(std::move(slot));
  }
}

void StoreRack::OnSpawnInitialRack(engine::GameObject* placingPoint) {
  isPlacingDynamically = false;
  if (placingPoint) {
    transform()->SetPositionAndRotation(placingPoint->transform().position(), placingPoint->transform().rotation());
  }
  // The record takes the pose the rack really has now, whether or not a placing point was given.
  if (itemsSavingProps) {
    itemsSavingProps->itemPosition = transform()->position();
    itemsSavingProps->itemRotation = transform()->rotation();
    itemsSavingProps->isPlacedRight = true;
  }
  SetDefaultValues();
  InitializeRack();
}

// Scans from the front, so a slot freed by a sale is filled before later ones: with 0 and 2 taken,
// the answer is 1. A full rack, or one with no slots built, gives -1.
int StoreRack::GetEmptyPlacerPointIndex() const {
  for (size_t i = 0; i < rackItemPlacers.size(); ++i)
    if (!rackItemPlacers[i].isOccupied) return static_cast<int>(i);
  return -1;
}

engine::GameObject* StoreRack::GetRackItemPlacerPoint(int index) const {
  return InsideSlots(index) ? rackItemPlacers[static_cast<size_t>(index)].itemPlacerPoint.get() : nullptr;
}

// Claims the slot and creates the stock entry without moving the product; the caller does the
// glide. The slot and the caller share one entry, so a change through either is seen by both. The
// slot is not tested for being taken, so callers should pass an index from
// GetEmptyPlacerPointIndex.
SharedStoreItem StoreRack::AddItemToRack(int slot, engine::GameObject* product, const ItemData& entry) {
  if (!InsideSlots(slot)) {
    engine::log::Error("Invalid Placer index Given");
    return nullptr;
  }
  auto item = std::make_shared<SuperStoreItems>();
  item->catId = entry.mainCatID;
  item->subCatId = entry.subCatID;
  item->itemId = entry.itemID;
  item->rackId = RackId();
  item->rackPlaceId = slot;
  // The price is copied at stocking time; this function does not link it to later changes in the
  // catalog entry.
  item->sellingPrice = entry.itemSellingPrice;
  RackItemPlacers& placer = rackItemPlacers[static_cast<size_t>(slot)];
  placer.placedItemRef = product;
  placer.isOccupied = true;
  placer.placedItemProps = item;
  ++placedItemsCount;
  return item;
}

bool StoreRack::SpawnItemToPlace(const SharedStoreItem& entry) {
  if (!entry || !InsideSlots(entry->rackPlaceId)) {
    engine::log::Warning("A saved store product names slot {} outside its rack; it is dropped", entry ? entry->rackPlaceId : -1);
    return false;
  }
  RackItemPlacers& slot = rackItemPlacers[static_cast<size_t>(entry->rackPlaceId)];
  // The first record to claim a slot keeps it. Accepting the second would overwrite the first
  // product's reference and count the slot twice.
  if (slot.isOccupied) {
    engine::log::Warning("Two saved store products share slot {} of rack {}; the second is dropped", entry->rackPlaceId,
                         entry->rackId);
    return false;
  }
  const ItemData* item =
      GameManager::instance ? GameManager::instance->GetItem(static_cast<CategoryName>(entry->catId), entry->subCatId, entry->itemId)
                            : nullptr;
  if (!item) {
    engine::log::Error("Invalid Item Saved!");
    return false;
  }
  if (item->singleItemPrefab.name.empty()) {
    engine::log::Error("Non Interactable Mesh Required For {}", item->itemName);
    return false;
  }
  engine::GameObject* point = slot.itemPlacerPoint;
  // The product gets the same parent as the slot points, so their local pose can be copied over
  // unchanged.
  engine::GameObject* product = engine::Engine::Get().Instantiate(item->singleItemPrefab.name, &placersContainer->transform());
  if (product && point) {
    product->transform().localPosition = point->transform().localPosition;
    product->transform().localRotation = point->transform().localRotation;
    product->transform().localScale = point->transform().localScale;
    // Colliders go off here just as they do when a carton's product lands, so restored and freshly
    // stocked products behave alike.
    for (engine::Collider* c : product->GetComponents<engine::Collider>()) c->SetEnabled(false);
  }
  slot.placedItemRef = product;
  slot.placedItemProps = entry;
  slot.isOccupied = true;
  ++placedItemsCount;
  return true;
}

void StoreRack::RemoveItemFromRack(int slot) {
  if (!InsideSlots(slot)) {
    engine::log::Error("Invalid Index");
    return;
  }
  RackItemPlacers& placer = rackItemPlacers[static_cast<size_t>(slot)];
  if (placer.placedItemRef) engine::Engine::Get().Destroy(placer.placedItemRef.get());
  // The count drops only for an occupied slot, so removing from the same slot twice can't push it
  // below the real number.
  if (placer.isOccupied) --placedItemsCount;
  placer.isOccupied = false;
  // Only the slot's share of the entry is dropped; it lives on while another owner holds it.
  placer.placedItemProps = nullptr;
  placer.placedItemRef = nullptr;
}

// The two lists are checked independently, not as pairs: categories A and B with sub-categories 1
// and 2 accept all four combinations. If either list is empty, nothing is accepted.
bool StoreRack::Accepts(CategoryName category, int subCatId) const {
  return std::find(placableCategories.begin(), placableCategories.end(), category) != placableCategories.end() &&
         std::find(placableSubCatIds.begin(), placableSubCatIds.end(), subCatId) != placableSubCatIds.end();
}

}  // namespace game
