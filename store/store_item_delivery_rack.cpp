// The carton's stocking run, its glide onto the slots, and its restore from the save.
#include "store/store_item_delivery_rack.h"

#include <algorithm>
#include <string>

#include "core/game_controller.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "core/sound_controller.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "premises/item_hands.h"
#include "premises/items_saving_manager.h"
#include "store/store_rack.h"
#include "store/super_store_manager.h"
#include "ui/hud_counters.h"

namespace game {

// Moves a carton's products onto a rack and removes the carton once it is empty. PlaceItemsInRack
// starts StockingRun, which claims slots and queues one flight per product, while Update glides
// the queued products and books each as stock on landing. The two overlap and share
// isPlacingProducts and placingProductsQueue, so the run normally ends in FinishIfLanded, after
// the last landing, and not in the routine. A carton restored from the save is first trimmed to
// its saved count.
REGISTER_COMPONENT(StoreItemDeliveryRack);

namespace {
constexpr const char* kPlacing = "Products Placing On Rack";

const ItemData* CatalogEntry(const ItemPickandPlace& item) {
  return GameManager::instance ? GameManager::instance->GetItem(item.mainCat, item.SubCatId, item.itemId) : nullptr;
}
}  // namespace

void StoreItemDeliveryRack::ReadFields(engine::FieldReader& f) {
  PlacableItem::ReadFields(f);
  f("productsContaienr", productsContaienr);
  engine::AudioClip::Read(f, "placeItemSound", placeItemSound);
}

// Products already marked for destruction are still children for a while, so they are left out of
// the count.
int StoreItemDeliveryRack::ProductsLeft() const {
  int n = 0;
  if (productsContaienr)
    for (int i = 0; i < productsContaienr->transform().childCount(); ++i)
      n += !productsContaienr->transform().GetChild(i)->gameObject()->IsDestroyPending();
  return n;
}

void StoreItemDeliveryRack::PlaceItem() {
  if (isPlacingProducts) return ShowInstruction(kPlacing);
  PlacableItem::PlaceItem();
}

void StoreItemDeliveryRack::ThrowPickedObjects() {
  if (isPlacingProducts) return ShowInstruction(kPlacing);
  PlacableItem::ThrowPickedObjects();
}

void StoreItemDeliveryRack::PlaceItemsInRack(StoreRack* rack) {
  if (isPlacingProducts || !rack) return;
  if (ProductsLeft() == 0) {
    OnRemoveRack();
    return;
  }
  StartRoutine(StockingRun(rack));
}

engine::Routine StoreItemDeliveryRack::StockingRun(engine::Ref<StoreRack> rack) {
  // Raised before the first wait, so that a second tap, a put-down or a throw is refused from here
  // until the run ends.
  isPlacingProducts = true;
  co_await engine::NextFrame{};
  const ItemData* entry = CatalogEntry(*this);
  while (rack && entry) {
    const int slot = rack->GetEmptyPlacerPointIndex();
    if (slot < 0 || ProductsLeft() == 0) {
      co_await engine::Wait{kProductGap};
      break;
    }
    // Child 0 is a new product on each pass, because the reparenting below takes the previous one
    // out of the container.
    engine::GameObject* product = productsContaienr->transform().GetChild(0)->gameObject();
    engine::GameObject* point = rack->GetRackItemPlacerPoint(slot);
    // Sharing the slot point's parent lets the glide blend localScale directly between the two. It
    // also puts products among the slot points, which is why InitializeRack has to skip them.
    product->transform().SetParent(point->transform().parent(), true);
    // The slot is held at once; the product becomes stock (and leaves the carton's count) only once
    // it stands on the slot, so no shopper can be promised a product still in flight.
    SharedStoreItem item = rack->AddItemToRack(slot, product, *entry);
    SoundController::Play(placeItemSound);
    co_await engine::NextFrame{};
    placingProductsQueue.push_back({product, point, slot, 0, item});
    co_await engine::Wait{kProductGap};
    if (ProductsLeft() == 0) break;
  }
  LogEvent(std::string("StoreItmPlac_") + CategoryFolderName(mainCat) + "_" + std::to_string(SubCatId) + "_" +
           std::to_string(itemId));
  // With nothing in flight, as when the rack had no free slot, Update will never reach
  // FinishIfLanded, so the flag is cleared here.
  if (placingProductsQueue.empty()) {
    isPlacingProducts = false;
    if (ProductsLeft() == 0) {
      if (SuperStoreManager::instance) SuperStoreManager::instance->UpdateGameProgressBar(true);
      OnRemoveRack();
    }
  }
}

void StoreItemDeliveryRack::Update() {
  if (isPlacingProducts && !placingProductsQueue.empty()) {
    const float dt = engine::GameTime().deltaTime();
    for (PlacingProductQueue& flight : placingProductsQueue) {
      if (flight.transitionVal >= 1 || !flight.itemRef || !flight.rackPlacingPoint) continue;
      engine::Transform& t = flight.itemRef->transform();
      const engine::Transform& to = flight.rackPlacingPoint->transform();
      const float k = std::clamp(flight.transitionVal, 0.0f, 1.0f);
      // The blend starts from the current pose, not from the starting one, and k grows, so the
      // product speeds up towards the slot. With frames of 0.1 s, k is 0, 0.1, 0.2 and the
      // remaining gap goes 1, 0.9, 0.72.
      t.SetPositionAndRotation(t.position() + (to.position() - t.position()) * k, glm::slerp(t.rotation(), to.rotation(), k));
      t.localScale = t.localScale.get() + (to.localScale.get() - t.localScale.get()) * k;
      // transitionVal adds up seconds, so a glide lasts about one second. With 0.2 s between
      // products, several are in the air together.
      flight.transitionVal += dt;
      if (flight.transitionVal >= 1) {
        t.SetPositionAndRotation(to.position(), to.rotation());
        t.localScale = to.localScale.get();
        for (engine::Collider* c : flight.itemRef->GetComponents<engine::Collider>()) c->SetEnabled(false);
        ++movingItemsCount;
        // The stock entry is handed over and the saved count lowered in the same step, so a
        // product is not counted in both places.
        if (SuperStoreManager::instance) SuperStoreManager::instance->OnAddItem(flight.item);
        if (itemsSavingProps) itemsSavingProps->itemCount -= 1;
      }
    }
    FinishIfLanded();
  }
  PlacableItem::Update();
}

void StoreItemDeliveryRack::FinishIfLanded() {
  // Landed flights stay in the queue until all have landed: with three queued and two landed, this
  // returns. Clearing them together also keeps Update's loop from losing elements while it
  // iterates.
  if (movingItemsCount < static_cast<int>(placingProductsQueue.size())) return;
  placingProductsQueue.clear();
  isPlacingProducts = false;
  movingItemsCount = 0;
  if (ProductsLeft() == 0) {
    if (SuperStoreManager::instance) SuperStoreManager::instance->UpdateGameProgressBar(true);
    OnRemoveRack();
  }
}

void StoreItemDeliveryRack::OnSpawnSavedItem() {
  PlacableItem::OnSpawnSavedItem();
  StartRoutine(TrimToSavedCount());
}

engine::Routine StoreItemDeliveryRack::TrimToSavedCount() {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  const ItemData* entry = CatalogEntry(*this);
  if (!entry || !itemsSavingProps) co_return;
  if (itemsSavingProps->itemCount < 0) itemsSavingProps->itemCount = 0;
  // A restored carton starts with its full load, so the surplus goes: with an itemquantity of 12
  // and a saved count of 5, seven products are destroyed, one per frame.
  for (int gone = entry->itemquantity - itemsSavingProps->itemCount; gone > 0 && ProductsLeft() > 0; --gone) {
    engine::Engine::Get().Destroy(productsContaienr->transform().GetChild(0)->gameObject());
    // Detached at once, so that the next pass finds a different product at child 0.
    productsContaienr->transform().GetChild(0)->SetParent(nullptr, true);
    co_await engine::NextFrame{};
  }
}

void StoreItemDeliveryRack::OnRemoveRack() {
  if (ItemsSavingManager::instance && itemsSavingProps) ItemsSavingManager::instance->OnRemoveItem(itemsSavingProps);
  if (const ItemData* entry = CatalogEntry(*this)) {
    // Half the price, rounded down by the integer: a price of 25 gives 12 XP.
    const int xp = entry->itemPrice / 2;
    if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateXP(xp);
    if (HudCounters::instance) HudCounters::instance->UpdateXP(xp);
  }
  // The hand lets go of the carton before it is destroyed, but keeps any other item it holds.
  if (GameController::instance && GameController::instance->currentPicketItem.get() == gameObject())
    GameController::instance->UpdateCurrentPickedItem(nullptr);
  engine::Engine::Get().Destroy(gameObject());
}

}  // namespace game
