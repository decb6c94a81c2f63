// SuperStoreManager: the supermarket's hub. It loads and saves "_SuperSoreData", sells the store,
// its cash counters and expansions, counts the mess cleared there and shows the store's progress
// hint, opens and closes the store, sends shoppers into the counters' queues, keeps the registry of
// placed racks and the unsold stock, and forwards each till request to that counter's till.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/template_ref.h"
#include "engine/graphics/text_mesh.h"
#include "store/queue_points.h"
#include "store/super_store_savable_data.h"

namespace game {

class CashCounterManager;
class StoreRack;
class DoorOpen;
class Employee;

struct PosCounters {
  engine::Ref<CashCounterManager> cashCounterManager;  // the till; authored as "CashCounterManager"
  std::vector<CounterPoint> CounterQueue;  // spot 0 at the till
  int requiredLevelToUnlock = 0;
  int Cost = 0;
  bool isActive = false;
  bool isUpdatingQueue = false;  // a counter with it set receives no new shoppers
  engine::Ref<engine::GameObject> lockImage;
  std::vector<engine::Ref<engine::GameObject>> lockBtnImgs;
  std::vector<engine::Ref<engine::TextMesh>> lockPriceTexts;
  void ReadFields(engine::FieldReader& f);
};

struct Supermarketexpension {
  int expensionCost = 0;
  int levelRequired = 0;
  bool isActive = false;
  engine::Ref<engine::GameObject> lockImage;
  std::vector<engine::Ref<engine::GameObject>> lockBtnImgs;
  std::vector<engine::Ref<engine::TextMesh>> lockPriceTexts;
  void ReadFields(engine::FieldReader& f);
};

struct InitialRacksData {
  int mainCat = 0;
  int subCatId = 0;
  int itemId = 0;
  int rackId = 0;
  engine::Ref<engine::GameObject> rackPlacingPoint;
  void ReadFields(engine::FieldReader& f) {
    f("mainCat", mainCat)("subCatId", subCatId)("itemId", itemId)("rackId", rackId)("rackPlacingPoint", rackPlacingPoint);
  }
};

class SuperStoreManager : public engine::Behaviour {
 public:
  static SuperStoreManager* instance;
  static constexpr float kAdsDelay = 150;

  // Authored.
  int superStorePrice = 0;
  int superStoreReqLevel = 0;
  float appproxCustomerSpawnDelay = 10;
  engine::Ref<engine::GameObject> spawnedCustomerParent;
  engine::Ref<engine::GameObject> storeWoodsLockContainer;
  engine::Ref<engine::GameObject> storeTrashContainer;
  engine::Ref<engine::GameObject> storeDustContainer;
  engine::Ref<engine::GameObject> storeLockBtnImg;
  engine::Ref<engine::TextMesh> storeLockPriceText;
  engine::Ref<DoorOpen> superMarketDoor;
  std::vector<engine::TemplateRef> availableCustomers;
  std::vector<engine::Ref<engine::GameObject>> customerSpawnPoints;
  std::vector<VehicleParkingPoint> parkingPoints;
  std::vector<CounterPoint> counterQueue;  // the store car's queue
  std::vector<InitialRacksData> initialRacks;
  std::vector<PosCounters> posCounters;
  std::vector<Supermarketexpension> superStoreExpension;

  // Run time.
  std::vector<engine::Ref<StoreRack>> storeRacks;
  std::optional<SuperStoreSavableData> storeData;
  std::vector<SharedStoreItem> storeItemsList;  // stocked products promised to no shopper
  bool isDataInitialized = false;
  bool gameStarted = false;
  bool startSpawning = false;
  bool isAroundSuperStore = false;
  float spawningTimer = 0;
  int spawnedCustomerIndex = 0;
  int servedCustomerCount = 0;
  int customerReachedAtCounter = 0;
  int removableTrashCount = 0;
  int newSpawnedRackId = -1;
  float storeAdsTimer = 0;
  bool canDisplayAds = false;
  bool isAtSuperStoreCounter = false;
  int playerAtCounterId = -1;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Record and life cycle.
  engine::Routine InitializeStoreData();
  bool SaveStoreData();
  void UpdateGameStatus(bool started) { gameStarted = started; }

  // Purchases.
  bool OnPurchaseSuperStore();
  void OpenMarketDoors();
  bool UnlockCashCounter(int counterIndex);
  bool UnlockSuperMarketExpension(int expensionIndex);
  void UpdateSuperStoreLocking();
  void UpdateCashCountersLockState();
  void UpdateSuperMarketExpensionLockState();
  bool IsStorePurchased() const { return storeData && storeData->isStorePurchased; }

  // Mess and hint.
  void OnRemoveStoreTrash();
  void OnRemoveStoreDust();
  void OnRemoveStoreWood();
  void UpdateAroundStoreTrigger(bool isAround);
  bool IsAtSuperMarket() const { return isAroundSuperStore; }
  void UpdateGameProgressBar(bool isEntering);

  // Opening.
  void OpenSuperStore(bool open);
  bool CanOpenSuperStore();
  void StartSpawningCustomers(float time) { spawningTimer = time < 0 ? appproxCustomerSpawnDelay : time; }

  // Stock and racks.
  void OnAddItem(const SharedStoreItem& item);
  void RemoveItemsFromStore(const std::vector<SharedStoreItem>& items);
  StoreRack* GetRack(int rackId) const;
  int OnNewRackPlaced(StoreRack* rack);
  void OnPlacedRackSpawned(StoreRack* rack);
  void SetNewSpawningRackId();

  // Shoppers.
  void SpawnNewCustomer();
  // Spot `queueIndex` of the first active, non-updating counter's queue with a free spot.
  bool GetEmptyQueuePoint(int& counterIndex, int& queueIndex) const;
  // 1 to 5 unsold products drawn at random and promised to one shopper.
  std::vector<SharedStoreItem> CreateCustomersWishList();
  void OnRemoveCustomerFromQueue(int counterIndex);
  void OnCustomerReachedToCounter();
  void OnCustomerServed();
  void DisplayInterstitialAd();
  void UpdateAtStoreCounterState(bool atCounter) { isAtSuperStoreCounter = atCounter; }
  bool IsAtCounter() const { return isAtSuperStoreCounter; }

  // The store car's queue and bays.
  int GetEmptyCounterPoint() const { return FirstFreePoint(counterQueue); }
  bool IsCounterQueueHaveSpace() const { return FirstFreePoint(counterQueue) >= 0; }
  void ReleaseParkingSpot(int parkingIndex);

  void SetCountersIds();
  // A store cashier taking or leaving counter `id`'s till.
  void AddCashierToCounter(int id, Employee* cashier);
  void RemoveCashierFromCounter(int id);
  // The till of counter `id`, or none (with a log line) for an index outside the counters.
  CashCounterManager* Till(int id) const;

 private:
  bool InsideCounters(int index) const { return index >= 0 && index < static_cast<int>(posCounters.size()); }
  void ApplyMessCounts();
  engine::Routine PlaceInitialRacks();
};

}  // namespace game
