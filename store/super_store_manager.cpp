// The supermarket's hub: its record, purchases, mess and hint, opening, shoppers and queues, racks.
#include "store/super_store_manager.h"

#include <algorithm>
#include <string>

#include "core/game_controller.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "core/record_saving.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh_renderer.h"
#include "premises/door_open.h"
#include "premises/purchased_items_data.h"
#include "services/ads_mediation_manager.h"
#include "staff/employee.h"
#include "staff/employee_manager.h"
#include "store/cash_counter_manager.h"
#include "store/store_rack.h"
#include "store/store_random.h"
#include "store/super_store_customer.h"
#include "ui/ui_controller.h"

namespace game {

SuperStoreManager* SuperStoreManager::instance = nullptr;
REGISTER_COMPONENT(SuperStoreManager);

namespace {

// Restocking lets a frame pass after every tenth saved product.
constexpr int kRestockBatch = 10;
// Seconds added to the spawn timer when no queue spot is free, and below when there is no unsold
// stock.
constexpr float kNoSpotRetry = 1;
constexpr float kNoStockRetry = 5;
constexpr int kMaxWishes = 5;

void Line(const std::string& text) {
  ShowInstruction(text);
}

void Popup(const std::string& text) {
  if (UIController::instance) UIController::instance->EnablePopupNotification(text, 2);
}

void NoCash() {
  if (UIController::instance) UIController::instance->EnableNoCashPanel();
}

// Takes the price from the player's cash and from the displayed currency, which are updated
// separately. It does not check the balance; the purchase methods compare cash with the price
// before calling it.
void Pay(int price) {
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(-price);
  if (UIController::instance) UIController::instance->UpdateCurrency(-price);
}

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

int ChildCount(engine::GameObject* container) { return container ? container->transform().childCount() : 0; }

// Child k of the container shown exactly when k is at or past the number removed.
void ShowFrom(engine::GameObject* container, int removed) {
  // With 5 children and 3 removed, children 0 to 2 are hidden and 3 and 4 shown. A count at or
  // past the number of children hides the whole set.
  for (int k = 0; k < ChildCount(container); ++k)
    container->transform().GetChild(k)->gameObject()->SetActive(k >= removed);
}

// A purchase sign's look: the lock picture and text while the level is not reached, else the price.
void PaintSign(engine::GameObject* image, engine::TextMesh* text, bool locked, int level, int price) {
  const UIController* ui = UIController::instance;
  if (image && ui)
    if (auto* renderer = image->GetComponent<engine::MeshRenderer>())
      renderer->material = locked ? ui->lock3dBtnImg : ui->unPurchase3dBtnImg;
  // Picture and text are handled apart, so a sign may have just one of them. Without a UI
  // controller the words are still written and the colour stays as it was.
  if (text) {
    if (ui) text->color = locked ? ui->lock3dBtnTxtClr : ui->unPurchasedBtnTxtClr;
    text->text = locked ? "Level " + std::to_string(level) : "$" + std::to_string(price);
  }
}

// Serves both counters and expansions, which share the lock field names. The lock image follows
// isActive, while the sign's look follows the player's level, so an affordable but unbought item
// still shows its lock image with a price on the sign.
template <class Lock>
void PaintLocks(const Lock& lock, int level, int price) {
  SetShown(lock.lockImage, !lock.isActive);
  const bool locked = CurrentPlayerLevel() < level;
  // There may be fewer texts than pictures; a picture without a matching text is painted alone.
  for (size_t j = 0; j < lock.lockBtnImgs.size(); ++j)
    PaintSign(lock.lockBtnImgs[j], j < lock.lockPriceTexts.size() ? lock.lockPriceTexts[j].get() : nullptr, locked, level,
              price);
}

// The count goes up before the event is named, so the third piece of trash is logged as
// StoreTrashRmv3.
void CountRemoval(int& counter, const char* event) {
  ++counter;
  LogEvent(event + std::to_string(counter));
}

}  // namespace

void PosCounters::ReadFields(engine::FieldReader& f) {
  f("CashCounterManager", cashCounterManager)("CounterQueue", CounterQueue)("requiredLevelToUnlock", requiredLevelToUnlock);
  f("Cost", Cost)("isUpdatingQueue", isUpdatingQueue)("lockImage", lockImage)("lockBtnImgs", lockBtnImgs);
  f("lockPriceTexts", lockPriceTexts);
}

void Supermarketexpension::ReadFields(engine::FieldReader& f) {
  f("expensionCost", expensionCost)("levelRequired", levelRequired)("lockImage", lockImage)("lockBtnImgs", lockBtnImgs);
  f("lockPriceTexts", lockPriceTexts);
}

void SuperStoreManager::ReadFields(engine::FieldReader& f) {
  f("superStorePrice", superStorePrice)("superStoreReqLevel", superStoreReqLevel);
  f("appproxCustomerSpawnDelay", appproxCustomerSpawnDelay)("spawnedCustomerParent", spawnedCustomerParent);
  f("storeWoodsLockContainer", storeWoodsLockContainer)("storeTrashContainer", storeTrashContainer);
  f("storeDustContainer", storeDustContainer)("storeLockBtnImg", storeLockBtnImg)("storeLockPriceText", storeLockPriceText);
  f("superMarketDoor", superMarketDoor)("availableCustomers", availableCustomers)("customerSpawnPoints", customerSpawnPoints);
  f("parkingPoints", parkingPoints)("counterQueue", counterQueue)("initialRacks", initialRacks);
  f("posCounters", posCounters)("superStoreExpension", superStoreExpension);
}

void SuperStoreManager::Awake() { engine::TakeNewestInstance(instance, this); }
void SuperStoreManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void SuperStoreManager::Start() {
  if (GameController::instance)
    GameController::instance->changeGameStatus.Subscribe(this, [this](bool started) { UpdateGameStatus(started); });
}

// ---- record and life cycle ----

engine::Routine SuperStoreManager::InitializeStoreData() {
  // Start-up runs in a fixed order: record, racks, stock, mess, locks, then counters and
  // expansions. It spreads over several frames, and isDataInitialized turns true near the end,
  // once the live state matches the record.
  storeData = LoadRecordOrNew<SuperStoreSavableData>(SuperStoreSavableData::kKey);
  SuperStoreSavableData& data = *storeData;
  // A record from before the counters were kept lacks the list; counter 0 came with the store then.
  if (!data.initialRacksAssigned && data.isStorePurchased && data.activeCountersIndex.empty())
    data.activeCountersIndex.push_back(0);
  // storeItemsList holds the stock no shopper has claimed, while placedItems in the record also
  // keeps claimed products until they are paid for. Rebuilding the first from the second puts
  // products that were in a wish list at the last save back on sale.
  storeItemsList.clear();

  // Racks come before stock because the restocking below finds each product's place through
  // GetRack. A record whose first racks were already assigned gets no second set, just a fresh
  // next id.
  if (data.initialRacksAssigned) {
    SetNewSpawningRackId();
  } else {
    co_await engine::NextFrame{};
    co_await PlaceInitialRacks();
  }

  // Restocking: each saved product goes back on its slot once; one that cannot stand there
  // (a slot out of range or taken twice) is dropped from the record rather than counted twice.
  std::vector<SharedStoreItem> kept;
  for (size_t p = 0; p < data.placedItems.size(); ++p) {
    const SharedStoreItem& entry = data.placedItems[p];
    if (!entry) continue;
    // A product without a rack or slot id stays in the record but is not offered to shoppers.
    if (entry->rackId < 0 || entry->rackPlaceId < 0) {
      kept.push_back(entry);
    } else if (StoreRack* rack = GetRack(entry->rackId)) {
      if (rack->SpawnItemToPlace(entry)) {
        kept.push_back(entry);
        storeItemsList.push_back(entry);
      }
    } else {
      // Its rack is not standing: still stock, with no object to show it.
      kept.push_back(entry);
      storeItemsList.push_back(entry);
    }
    // Pauses after entries 9, 19, 29 and so on. Null entries skip this test, so a gap at such a
    // position passes without a pause.
    if (p % kRestockBatch == kRestockBatch - 1) co_await engine::NextFrame{};
  }
  data.placedItems = std::move(kept);

  ApplyMessCounts();
  UpdateSuperStoreLocking();
  SetShown(storeWoodsLockContainer, !data.isStorePurchased);
  if (superMarketDoor) superMarketDoor->isLock = !data.isStorePurchased;
  // Counted once at start-up as the total for the trash hint; the dust total is counted anew at
  // each hint.
  removableTrashCount = ChildCount(storeTrashContainer);

  // Saved indexes are checked against the counters in the scene, so one that no longer exists is
  // passed over. The flags have to be set before UpdateCashCountersLockState, which hides the lock
  // image of active counters.
  for (int index : data.activeCountersIndex) {
    if (!InsideCounters(index)) continue;
    posCounters[static_cast<size_t>(index)].isActive = true;
    if (EmployeeManager::Instance) EmployeeManager::Instance->SetDeptWorkPlaceLockState(EmployeeType::StoreRestocker, index, true);
  }
  UpdateCashCountersLockState();
  // The counters and the expansions each take a frame of their own when there are any to restore.
  if (!data.activeCountersIndex.empty()) co_await engine::NextFrame{};

  for (int index : data.activeExpensionIndex)
    if (index >= 0 && index < static_cast<int>(superStoreExpension.size()))
      superStoreExpension[static_cast<size_t>(index)].isActive = true;
  UpdateSuperMarketExpensionLockState();
  if (!data.activeExpensionIndex.empty()) co_await engine::NextFrame{};

  // SaveStoreData passes this flag to the save helper, so it is raised after the restored state is
  // complete and before the save action is registered.
  isDataInitialized = true;
  SetCountersIds();
  RegisterSaveAction([this] { return SaveStoreData(); });
  // A store the player left open opens again, as the bank does.
  if (data.openStatus && data.isStorePurchased) OpenSuperStore(true);
}

engine::Routine SuperStoreManager::PlaceInitialRacks() {
  // An authored rack whose item is unknown, or whose prefab yields no StoreRack, is passed over
  // and the rest are still placed.
  for (const InitialRacksData& authored : initialRacks) {
    const ItemData* item = GameManager::instance ? GameManager::instance->GetItem(static_cast<CategoryName>(authored.mainCat),
                                                                                  authored.subCatId, authored.itemId)
                                                 : nullptr;
    if (!item) continue;
    engine::GameObject* object = engine::Engine::Get().Instantiate(item->itemPrefab.name);
    StoreRack* rack = object ? object->GetComponent<StoreRack>() : nullptr;
    if (!rack) continue;
    rack->itemId = item->itemID;
    rack->itemName = item->itemName;
    auto props = std::make_shared<ItemSavingProps>();
    props->mainCatId = item->mainCatID;
    props->subCatId = item->subCatID;
    props->itemId = item->itemID;
    props->itemCount = item->itemquantity;
    // The authored id becomes the unique id that GetRack searches for and that stock entries name
    // in their rackId.
    props->itemUniqueId = authored.rackId;
    rack->UpdateItemSavingData(props);
    rack->AddItemToSavingList();
    rack->OnSpawnInitialRack(authored.rackPlacingPoint);
    storeRacks.emplace_back(rack);
  }
  // Set even if some racks were passed over, so the initial placement runs once per record.
  storeData->initialRacksAssigned = true;
  co_await engine::NextFrame{};
  // Runs after the racks are in storeRacks, because the next free id is derived from theirs.
  SetNewSpawningRackId();
}

bool SuperStoreManager::SaveStoreData() {
  return SaveRecordOnceLoaded(isDataInitialized, storeData, SuperStoreSavableData::kKey);
}

void SuperStoreManager::ApplyMessCounts() {
  ShowFrom(storeTrashContainer, storeData->trashPickedCounter);
  ShowFrom(storeDustContainer, storeData->dustRemovedCounter);
}

// ---- purchases ----

bool SuperStoreManager::OnPurchaseSuperStore() {
  // Checks run in order: already owned, level, cash. A refusal changes nothing in the record and
  // takes no money.
  if (!storeData || storeData->isStorePurchased) return false;
  if (CurrentPlayerLevel() < superStoreReqLevel) {
    LogEvent("SpStrUnlkBfLev");
    Popup("Super Market Will Unlock At Level " + std::to_string(superStoreReqLevel));
    return false;
  }
  if (CurrentPlayerCash() < superStorePrice) {
    LogEvent("NoCshSpStr");
    NoCash();
    return false;
  }
  // Must be set before UnlockCashCounter below, which turns down any request while the store is
  // not owned.
  storeData->isStorePurchased = true;
  SetShown(storeWoodsLockContainer, false);
  if (superMarketDoor) superMarketDoor->isLock = false;
  Pay(superStorePrice);
  // Whole-number division: a price of 2501 gives 1250 XP.
  const int xp = superStorePrice / 2;
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateXP(xp);
  if (UIController::instance) UIController::instance->UpdateXP(xp);
  Line("Super Store Unlocked!");
  // Counter 0 goes through its own level and cost checks, made after the store's price has been
  // taken. Its result does not alter the answer returned here.
  UnlockCashCounter(0);
  return true;
}

void SuperStoreManager::OpenMarketDoors() {
  if (superMarketDoor) superMarketDoor->InteractWithDoor(true);
}

bool SuperStoreManager::UnlockCashCounter(int i) {
  if (!IsStorePurchased()) {
    Line("Unlock Super Store First!");
    return false;
  }
  // An index outside the counters or an already active counter is refused silently. This test also
  // keeps an index from entering activeCountersIndex twice.
  if (!InsideCounters(i) || posCounters[static_cast<size_t>(i)].isActive) return false;
  PosCounters& counter = posCounters[static_cast<size_t>(i)];
  if (CurrentPlayerLevel() < counter.requiredLevelToUnlock) {
    Popup("Super Market Counter Will Unlock At Level " + std::to_string(counter.requiredLevelToUnlock));
    LogEvent("CcUnlkBfLev_" + std::to_string(i));
    return false;
  }
  if (CurrentPlayerCash() < counter.Cost) {
    NoCash();
    LogEvent("NoCshCcMchn_" + std::to_string(i));
    return false;
  }
  // The saved index and the live flag are set together: the flag works for this session, and
  // InitializeStoreData sets it again from the list at the next load.
  storeData->activeCountersIndex.push_back(i);
  counter.isActive = true;
  SetShown(counter.lockImage, false);
  // The store's counters open the store cashier's work places, not the bank's.
  if (EmployeeManager::Instance) EmployeeManager::Instance->SetDeptWorkPlaceLockState(EmployeeType::StoreRestocker, i, true);
  Pay(counter.Cost);
  // Counter 0 is opened by the store purchase, which has just shown its own message.
  if (i > 0) Line("Super Market Cash Counter Unlocked!");
  LogEvent("Cc_" + std::to_string(i) + "_prchsd");
  return true;
}

// Follows the same steps as UnlockCashCounter: store owned, index valid and not yet active, level,
// cash. The index is then saved, the flag set, the lock hidden and the price taken.
bool SuperStoreManager::UnlockSuperMarketExpension(int i) {
  if (!IsStorePurchased()) {
    Line("Unlock Super Store First!");
    return false;
  }
  if (i < 0 || i >= static_cast<int>(superStoreExpension.size()) || superStoreExpension[static_cast<size_t>(i)].isActive)
    return false;
  Supermarketexpension& expension = superStoreExpension[static_cast<size_t>(i)];
  if (CurrentPlayerLevel() < expension.levelRequired) {
    Popup("Super Market expension Will Unlock At Level " + std::to_string(expension.levelRequired));
    LogEvent("SSexpUnlkBfLev_" + std::to_string(i));
    return false;
  }
  if (CurrentPlayerCash() < expension.expensionCost) {
    NoCash();
    LogEvent("NoCshSSexpMchn_" + std::to_string(i));
    return false;
  }
  storeData->activeExpensionIndex.push_back(i);
  expension.isActive = true;
  SetShown(expension.lockImage, false);
  Pay(expension.expensionCost);
  Line("Super Market expension Unlocked!");
  LogEvent("Sexp_" + std::to_string(i) + "_prchsd");
  return true;
}

// Once the store is owned the sign is left alone. Before that it shows the required level or the
// price, so it needs painting again whenever the player's level changes.
void SuperStoreManager::UpdateSuperStoreLocking() {
  if (IsStorePurchased()) return;
  PaintSign(storeLockBtnImg, storeLockPriceText, CurrentPlayerLevel() < superStoreReqLevel, superStoreReqLevel, superStorePrice);
}

void SuperStoreManager::UpdateCashCountersLockState() {
  for (const PosCounters& counter : posCounters) PaintLocks(counter, counter.requiredLevelToUnlock, counter.Cost);
}

void SuperStoreManager::UpdateSuperMarketExpensionLockState() {
  for (const Supermarketexpension& e : superStoreExpension) PaintLocks(e, e.levelRequired, e.expensionCost);
}

// ---- mess and hint ----

void SuperStoreManager::OnRemoveStoreTrash() {
  if (!storeData) return;
  CountRemoval(storeData->trashPickedCounter, "StoreTrashRmv");
  UpdateGameProgressBar(true);
}

void SuperStoreManager::OnRemoveStoreDust() {
  if (!storeData) return;
  CountRemoval(storeData->dustRemovedCounter, "StoreDustRmv");
  UpdateGameProgressBar(true);
}

// Removed wood is counted but not used to hide single planks on load; the whole container is shown
// or hidden by whether the store is owned.
void SuperStoreManager::OnRemoveStoreWood() {
  if (!storeData) return;
  CountRemoval(storeData->doorWoodsRemovedCounter, "StoreWoodRmv");
  UpdateGameProgressBar(true);
}

// The flag is stored first because UpdateGameProgressBar reads it: entering can then show a hint,
// and leaving clears the text.
void SuperStoreManager::UpdateAroundStoreTrigger(bool isAround) {
  isAroundSuperStore = isAround;
  UpdateGameProgressBar(isAround);
}

void SuperStoreManager::UpdateGameProgressBar(bool isEntering) {
  UIController* ui = UIController::instance;
  if (!ui) return;
  // Clearing works wherever the player is. Showing needs isAroundSuperStore, so shoppers,
  // purchases and cleaning can call this with true at any time without putting up a hint far from
  // the store.
  if (!isEntering) {
    ui->UpdateGameProgressText(false, "");
    return;
  }
  if (!isAroundSuperStore || !storeData) return;
  const SuperStoreSavableData& data = *storeData;
  const int dustTotal = ChildCount(storeDustContainer);
  // The first unfinished step wins, in the order trash, dust, racks, stock, opening. With 3 of 5
  // pieces of trash picked the text ends in (3/5), whatever dust remains; when nothing is left to
  // do the text is cleared.
  if (data.trashPickedCounter < removableTrashCount)
    ui->UpdateGameProgressText(true, "Dispose of Trash in Dustbin (" + std::to_string(data.trashPickedCounter) + "/" +
                                         std::to_string(removableTrashCount) + ")");
  else if (data.dustRemovedCounter < dustTotal)
    ui->UpdateGameProgressText(true, "Clean Dust with Mop (" + std::to_string(data.dustRemovedCounter) + "/" +
                                         std::to_string(dustTotal) + ")");
  else if (storeRacks.empty())
    ui->UpdateGameProgressText(true, "Use the Store to order racks and place them in supermarket");
  else if (data.placedItems.empty())
    ui->UpdateGameProgressText(true, "Use the Store to order & Stock products in supermarket");
  else if (!data.openStatus)
    ui->UpdateGameProgressText(true, "Open Superstore from PC");
  else
    ui->UpdateGameProgressText(false, "");
}

// ---- opening ----

void SuperStoreManager::OpenSuperStore(bool open) {
  // Closing stops new shoppers, because Update returns early, but does not send away those already
  // inside. Opening sets the timer to 1, so the first attempt to spawn comes about a second of
  // running game time later.
  startSpawning = open;
  if (storeData) storeData->openStatus = open;
  if (open) {
    spawningTimer = 1;
    UpdateGameProgressBar(true);
  }
  LogEvent(open ? "StoreOpened" : "StoreClosed");
}

bool SuperStoreManager::CanOpenSuperStore() {
  if (CurrentPlayerLevel() < superStoreReqLevel) {
    Line("Super Market Will Unlock At Level " + std::to_string(superStoreReqLevel));
    return false;
  }
  if (!IsStorePurchased()) {
    Line("Purchase Super Store First!");
    return false;
  }
  // Empty shelves bring a message but do not prevent opening; SpawnNewCustomer simply finds no
  // wishes and tries again later.
  if (storeData->placedItems.empty()) Line("Purchase Some Store Products First!");
  return true;
}

// ---- stock and racks ----

void SuperStoreManager::OnAddItem(const SharedStoreItem& item) {
  if (!item || !storeData) return;
  // Both lists hold the same shared object, which lets RemoveItemsFromStore find the record entry
  // by pointer.
  storeData->placedItems.push_back(item);
  storeItemsList.push_back(item);
}

// Called when a shopper pays. storeItemsList needs no change here, since CreateCustomersWishList
// took the products out of it when they were claimed.
void SuperStoreManager::RemoveItemsFromStore(const std::vector<SharedStoreItem>& items) {
  if (!storeData) return;
  auto& placed = storeData->placedItems;
  for (const SharedStoreItem& item : items) {
    if (!item || item->rackId < 0) continue;
    if (StoreRack* rack = GetRack(item->rackId)) rack->RemoveItemFromRack(item->rackPlaceId);
    // Compares shared pointers, not contents, so of two equal products just the one in the wish
    // list goes. This runs even when the rack is not standing.
    placed.erase(std::remove(placed.begin(), placed.end(), item), placed.end());
  }
  if (placed.empty()) Line("Super Store Item Finished. Order More Items!");
}

// Searches by the unique id in the saved properties, not by position in storeRacks. Null when no
// listed rack carries the id, which callers take to mean that the rack is not standing.
StoreRack* SuperStoreManager::GetRack(int rackId) const {
  for (const auto& rack : storeRacks)
    if (rack && rack->itemsSavingProps && rack->itemsSavingProps->itemUniqueId == rackId) return rack.get();
  return nullptr;
}

void SuperStoreManager::SetNewSpawningRackId() {
  // Takes the highest id in use and adds one: with racks 3 and 7 and a current value of 0, the
  // next id is 8. The value never goes down.
  for (const auto& rack : storeRacks)
    if (rack && rack->itemsSavingProps) newSpawnedRackId = std::max(newSpawnedRackId, rack->itemsSavingProps->itemUniqueId);
  newSpawnedRackId += 1;
}

int SuperStoreManager::OnNewRackPlaced(StoreRack* rack) {
  if (!rack) return -1;
  // The rack joins the list before its id is chosen, so the scan below must leave it out: the id
  // it holds at that moment is about to be replaced. If the others reach 7 and the counter stands
  // lower, it gets 8 and the counter moves to 9.
  rack->InitializeRack();
  storeRacks.emplace_back(rack);
  // A rack restored after the record never reuses a saved id.
  for (const auto& other : storeRacks)
    if (other && other.get() != rack) newSpawnedRackId = std::max(newSpawnedRackId, other->RackId() + 1);
  const int id = newSpawnedRackId++;
  rack->SetRackId(id);
  return id;
}

// For a rack that already has its saved id: it is set up and listed, but no new id is given, so
// the stock entries that name it still match.
void SuperStoreManager::OnPlacedRackSpawned(StoreRack* rack) {
  if (!rack) return;
  rack->InitializeRack();
  storeRacks.emplace_back(rack);
}

// ---- shoppers and queues ----

void SuperStoreManager::Update() {
  if (!gameStarted || !startSpawning) return;
  // The timer runs while the game is started and the store open. Each way out of SpawnNewCustomer
  // raises it again, so there is one attempt per interval rather than one per frame.
  spawningTimer -= engine::GameTime().deltaTime();
  if (spawningTimer < 0) SpawnNewCustomer();
  // Time toward the next ad also counts just while the store is open, and stops once an ad is due.
  if (!canDisplayAds) {
    storeAdsTimer += engine::GameTime().deltaTime();
    if (storeAdsTimer > kAdsDelay) canDisplayAds = true;
  }
}

// Earlier counters fill first: counter 1 gets a shopper when counter 0 has no free spot, is
// inactive or is updating its queue. The two outputs are written on success alone.
bool SuperStoreManager::GetEmptyQueuePoint(int& counterIndex, int& queueIndex) const {
  for (size_t c = 0; c < posCounters.size(); ++c) {
    const PosCounters& counter = posCounters[c];
    if (!counter.isActive || counter.isUpdatingQueue) continue;
    for (size_t q = 0; q < counter.CounterQueue.size(); ++q)
      if (!counter.CounterQueue[q].queCustomerRef) {
        counterIndex = static_cast<int>(c);
        queueIndex = static_cast<int>(q);
        return true;
      }
  }
  return false;
}

std::vector<SharedStoreItem> SuperStoreManager::CreateCustomersWishList() {
  std::vector<SharedStoreItem> wishes;
  // The upper bound of Range is exclusive, as the index draw below relies on, so the count is 1 to
  // 5, capped by the stock. A draw of 5 with 3 products left gives 3 wishes. The count is drawn
  // even when the stock is empty, and the list then comes back empty.
  const int k = std::min(StoreRandom().Range(1, kMaxWishes + 1), static_cast<int>(storeItemsList.size()));
  for (int n = 0; n < k; ++n) {
    const int at = StoreRandom().Range(0, static_cast<int>(storeItemsList.size()));
    wishes.push_back(storeItemsList[static_cast<size_t>(at)]);
    // Erasing claims the product, so two shoppers cannot wish for the same one.
    storeItemsList.erase(storeItemsList.begin() + at);
  }
  return wishes;
}

void SuperStoreManager::SpawnNewCustomer() {
  int counterIndex = -1, queueIndex = -1;
  // The queue is checked before the wish list is made, because making the list already takes
  // products out of stock.
  if (!GetEmptyQueuePoint(counterIndex, queueIndex)) {
    // Added rather than assigned: a timer at -0.02 becomes 0.98, which keeps the time overrun.
    spawningTimer += kNoSpotRetry;
    return;
  }
  std::vector<SharedStoreItem> wishes = CreateCustomersWishList();
  if (wishes.empty()) {
    spawningTimer += kNoStockRetry;
    return;
  }
  spawningTimer = appproxCustomerSpawnDelay;
  SuperStoreCustomer* shopper = nullptr;
  if (!availableCustomers.empty()) {
    // Templates are used in turn. The index moves on even if this one yields no shopper, so the
    // next attempt tries another when there are several.
    spawnedCustomerIndex %= static_cast<int>(availableCustomers.size());
    const std::string& name = availableCustomers[static_cast<size_t>(spawnedCustomerIndex)].name;
    engine::GameObject* object =
        engine::Engine::Get().Instantiate(name, spawnedCustomerParent ? &spawnedCustomerParent->transform() : nullptr);
    shopper = object ? object->GetComponent<SuperStoreCustomer>() : nullptr;
    spawnedCustomerIndex = (spawnedCustomerIndex + 1) % static_cast<int>(availableCustomers.size());
  }
  if (!shopper) {
    // No shopper to carry the products: they go back to the unsold stock.
    engine::log::Warning("The supermarket has no shopper template to send in");
    storeItemsList.insert(storeItemsList.end(), wishes.begin(), wishes.end());
    return;
  }
  engine::GameObject* spawnPoint = customerSpawnPoints.empty()
                                       ? nullptr
                                       : customerSpawnPoints[static_cast<size_t>(
                                             StoreRandom().Range(0, static_cast<int>(customerSpawnPoints.size())))].get();
  // The wishes are moved into the shopper, so they must not be read here afterwards.
  shopper->SpawnNewCustomer(counterIndex, queueIndex, spawnPoint, std::move(wishes));
  CounterPoint& spot = posCounters[static_cast<size_t>(counterIndex)].CounterQueue[static_cast<size_t>(queueIndex)];
  // Reference and flag are set together because they have different readers: GetEmptyQueuePoint
  // looks at the reference, and OnRemoveCustomerFromQueue at the flag.
  spot.queCustomerRef = shopper->gameObject();
  spot.isOccupied = true;
}

void SuperStoreManager::OnRemoveCustomerFromQueue(int counterIndex) {
  if (!InsideCounters(counterIndex)) return;
  std::vector<CounterPoint>& queue = posCounters[static_cast<size_t>(counterIndex)].CounterQueue;
  if (queue.empty()) return;
  // The front spot is released, then each waiting shopper takes the spot left by the one ahead. A
  // queue of A, B, C becomes B, C and a free third spot.
  ReleasePoint(queue[0]);
  size_t vacant = 0;
  for (size_t i = 1; i < queue.size(); ++i) {
    if (!queue[i].isOccupied) continue;
    CounterPoint& to = queue[vacant];
    to.isOccupied = true;
    to.queCustomerRef = queue[i].queCustomerRef;
    // The shopper decides by its own status whether to walk now or just remember the index. The
    // old spot is released last, after its reference has been copied forward.
    if (to.queCustomerRef)
      if (auto* shopper = to.queCustomerRef->GetComponent<SuperStoreCustomer>())
        shopper->UpdateEnqueueCustomerTarget(static_cast<int>(vacant), to.queuePoint);
    ReleasePoint(queue[i]);
    vacant = i;
  }
}

void SuperStoreManager::OnCustomerReachedToCounter() { LogEvent("StoreCusCntr_" + std::to_string(++customerReachedAtCounter)); }
void SuperStoreManager::OnCustomerServed() { LogEvent("StoreCusSrvd_" + std::to_string(++servedCustomerCount)); }

// Timer and flag are reset even without an ad manager, so another full kAdsDelay of open time must
// pass before the next attempt.
void SuperStoreManager::DisplayInterstitialAd() {
  if (!canDisplayAds) return;
  canDisplayAds = false;
  storeAdsTimer = 0;
  if (AdsMediationManager::instance) AdsMediationManager::instance->ShowInterstitial();
}

void SuperStoreManager::ReleaseParkingSpot(int parkingIndex) {
  if (parkingIndex >= 0 && parkingIndex < static_cast<int>(parkingPoints.size()))
    parkingPoints[static_cast<size_t>(parkingIndex)].isOccupied = false;
}

// ---- counters ----

void SuperStoreManager::SetCountersIds() {
  // Gives each till its position in posCounters, the same number Till, the cashier methods and the
  // shoppers use as the counter's id.
  for (size_t i = 0; i < posCounters.size(); ++i)
    if (CashCounterManager* till = posCounters[i].cashCounterManager) till->SetCounterId(static_cast<int>(i));
}

void SuperStoreManager::AddCashierToCounter(int id, Employee* cashier) {
  if (!cashier) {
    engine::log::Warning("cashier is null");
    return;
  }
  // Till gives null for an unknown counter and for one with no till assigned, so the cashier is
  // set just where there is a till to work at.
  if (CashCounterManager* till = Till(id)) {
    till->cashier = cashier;
    till->DisableCashierRV();
  }
}

void SuperStoreManager::RemoveCashierFromCounter(int id) {
  if (CashCounterManager* till = Till(id)) till->cashier = nullptr;
}

// A bad id is logged and answered with null; a counter without a till gives null with no warning.
// Callers have to test the result.
CashCounterManager* SuperStoreManager::Till(int id) const {
  if (!InsideCounters(id)) {
    engine::log::Warning("No supermarket counter {}", id);
    return nullptr;
  }
  return posCounters[static_cast<size_t>(id)].cashCounterManager.get();
}

}  // namespace game
