// The supermarket in the real game scene: buying it, shoppers drawn from the stock into a counter's
// queue, the queue moving up, rack ids, an older record, and the till's bill, change and keypad.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/game_manager.h"
#include "core/serialization_manager.h"
#include "core/sound_controller.h"
#include "engine/audio/audio_source.h"
#include "premises/purchased_items_data.h"
#include "engine/core/background_writer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/script_runner_player.h"
#include "engine/core/transform.h"
#include "premises/door_open.h"
#include "staff/cashier.h"
#include "store/cash_counter_manager.h"
#include "store/store_item_delivery_rack.h"
#include "store/store_rack.h"
#include "store/super_store_customer.h"
#include "store/super_store_manager.h"
#include "support/bank_scene_test.h"
#include "staff/employee_manager.h"
#include "ui/hiring_staff_ui_manager.h"

using namespace game;

namespace {

// Drives the live store manager of a started bank scene, with small hand-built counters in place
// of the scene's own. A test stocks the store through Hub, calls the spawn, queue, rack or till
// methods directly, and reads the result from shared state: the hub's lists, the saved record from
// Data, the player's cash and the on-screen text. Counters must exist before a shopper is spawned,
// and stock must exist before the spawn can succeed. The derived fixture further down keeps the
// scene's real counter and works it through scripted taps, touches and key presses.
class SuperStore : public testing_support::BankSceneTest {
 protected:
  SuperStoreManager& Hub() { return *SuperStoreManager::instance; }
  SuperStoreSavableData& Data() { return *Hub().storeData; }

  // StartGame has to come before the checks, because the start-up creates the hub and loads its
  // record. A failed ASSERT here keeps the test body from running, so Hub and Data can dereference
  // their pointers without a check. Clearing the counters makes the first AddCounter of a test
  // counter 0.
  void SetUp() override {
    BankSceneTest::SetUp();
    StartGame();
    ASSERT_NE(SuperStoreManager::instance, nullptr);
    ASSERT_TRUE(Hub().isDataInitialized) << "the start-up loads the store's record";
    Hub().posCounters.clear();  // each test builds the counters it needs
  }

  engine::GameObject* Point(const std::string& name, engine::Vec3 at) {
    engine::GameObject* o = engine().CreateObject(name);
    o->transform().SetPosition(at);
    return o;
  }

  engine::TextMesh* Screen(const std::string& name) {
    return engine().CreateObject(name)->AddComponent<engine::TextMesh>();
  }

  // One counter with a till and a queue of `spots`, and the shopper template.
  CashCounterManager& AddCounter(int spots = 3, bool active = true) {
    // The name uses the number of counters before this one is added, so Till_0 belongs to counter
    // 0.
    engine::GameObject* tillObject = engine().CreateObject("Till_" + std::to_string(Hub().posCounters.size()));
    auto* till = tillObject->AddComponent<CashCounterManager>();
    till->totalBillAmountText = Screen("BillText");
    till->amountGivenByCustomer = Screen("Handed");
    till->totalChangeRequiredByCustomer = Screen("Required");
    till->totalChangeGiventoCustomer = Screen("Given");
    till->cashBillingTotalBillText = Screen("CashBill");
    // The position in this list is the index CreateCash takes: 0 is 0.01, 1 is 0.05, 2 is 0.25, 3
    // is 1 and 7 is 50. The cash test has its own index table that must stay in step with this
    // order.
    for (const char* value : {"0.01", "0.05", "0.25", "1", "5", "10", "20", "50"}) {
      ExchangeCurrency c;
      c.currencyValue = value;
      till->exchangedCurrencies.push_back(c);
    }
    PosCounters counter;
    counter.cashCounterManager = till;
    counter.isActive = active;
    for (int i = 0; i < spots; ++i) {
      CounterPoint spot;
      // Spots stand one unit apart along x, starting at -30, so with three spots the last is at x
      // -28. All share z -40, four units from the spawn point at z -36.
      spot.queuePoint = Point("Spot_" + std::to_string(i), {-30.0f + static_cast<float>(i), 0, -40});
      counter.CounterQueue.push_back(spot);
    }
    // The counter is moved away and must not be used after this line. The returned reference is to
    // the till component and not to an element of posCounters, so adding a second counter does not
    // invalidate it.
    Hub().posCounters.push_back(std::move(counter));
    // Both lists are replaced, not extended, so a second AddCounter still leaves one template and
    // one spawn point.
    Hub().availableCustomers = {engine::TemplateRef{"super_store_customer"}};
    Hub().customerSpawnPoints = {Point("ShopperSpawn", {-30, 0, -36})};
    // Runs after the push so that the new counter is among those given an id.
    Hub().SetCountersIds();
    return *till;
  }

  // The hub gets the same shared record that is returned, so a caller can compare or change the
  // very item in stock.
  SharedStoreItem Stock(float price, int itemId = 0) {
    auto item = std::make_shared<SuperStoreItems>();
    item->itemId = itemId;
    item->rackId = -1;  // on no rack: the shopper goes straight to the queue
    item->sellingPrice = price;
    Hub().OnAddItem(item);
    return item;
  }

  // Gives null for a free spot, which the tests use to check that nobody was placed. The counter
  // and the spot themselves must exist, since neither index is checked against the list sizes.
  SuperStoreCustomer* Shopper(int spot, int counter = 0) {
    auto& ref = Hub().posCounters[static_cast<size_t>(counter)].CounterQueue[static_cast<size_t>(spot)].queCustomerRef;
    return ref ? ref->GetComponent<SuperStoreCustomer>() : nullptr;
  }

  // A shopper at spot 0 whose one product (not in the catalog) needs no scan, so it pays at once.
  SuperStoreCustomer* ShopperAtTill(CashCounterManager& till, float bill) {
    Stock(bill, 999);
    // Expects no other stock and a free spot 0, so the shopper's wish list is just the product
    // added above and the shopper lands at the front of the queue.
    Hub().SpawnNewCustomer();
    SuperStoreCustomer* shopper = Shopper(0);
    EXPECT_NE(shopper, nullptr);
    EXPECT_TRUE(StepUntil([&] { return shopper->customerStatus == CustomerStatus::AtCounter; }, 60 * 20));
    EXPECT_EQ(till.cashCounterState, CashCounter::PaymentMode);
    // With nothing scanned the bill is entered by hand, after the till has reached payment mode on
    // the shopper's arrival.
    till.AddTotalBill(bill);
    return shopper;
  }
};

// Walks through the refusals in order: level first, then cash, then a repeat purchase. Buying the
// store also tries to buy counter 0 with what is left, and a failure there must not undo the store
// purchase.
TEST_F(SuperStore, BuyingFollowsTheRefusalOrderAndCounterZeroComesWithTheStoreWhenAffordable) {
  AddCounter();
  Hub().posCounters[0].isActive = false;
  Hub().posCounters[0].Cost = 500;
  // One level short but with plenty of cash, so the refusal can come only from the level check and
  // no cash message may take its place.
  Player().playerLevel = Hub().superStoreReqLevel - 1;
  Player().playerCash = 100000;
  EXPECT_FALSE(Hub().OnPurchaseSuperStore());
  EXPECT_EQ(Popup(), "Super Market Will Unlock At Level 5");
  EXPECT_EQ(Events("SpStrUnlkBfLev"), 1);
  EXPECT_FALSE(Hub().UnlockCashCounter(0));
  EXPECT_EQ(Message(), "Unlock Super Store First!");

  Player().playerLevel = Hub().superStoreReqLevel;
  Player().playerCash = Hub().superStorePrice - 1;
  EXPECT_FALSE(Hub().OnPurchaseSuperStore());
  EXPECT_TRUE(Hud().messages.notEnoughCashPanel.shown);
  EXPECT_EQ(Events("NoCshSpStr"), 1);
  // The panel is hidden again so that finding it shown after the next purchase proves that counter
  // 0 raised it.
  Hud().messages.notEnoughCashPanel.SetShown(false);

  // Enough for the store, not for counter 0: the store is bought, the counter stays locked.
  Player().playerCash = Hub().superStorePrice + 499;
  const int xp = Player().playerXP;
  ASSERT_TRUE(Hub().OnPurchaseSuperStore());
  EXPECT_TRUE(Data().isStorePurchased);
  // The price is taken and 499 stays, one short of the counter's cost of 500, which is why the
  // store opens while the counter remains locked.
  EXPECT_EQ(Player().playerCash, 499);
  EXPECT_EQ(Message(), "Super Store Unlocked!");
  EXPECT_GE(Player().playerXP + 0, xp);  // XP = price / 2 (a level-up may carry it over)
  EXPECT_TRUE(Hud().messages.notEnoughCashPanel.shown);
  EXPECT_EQ(Events("NoCshCcMchn_0"), 1);
  EXPECT_FALSE(Hub().posCounters[0].isActive);
  EXPECT_FALSE(Hub().superMarketDoor->isLock);
  EXPECT_FALSE(Hub().OnPurchaseSuperStore()) << "a second purchase";

  // Exactly the cost is enough, and the balance drops to zero. The purchase is also written to the
  // record's list of active counters, which is what a later load reads.
  Player().playerCash = 500;
  ASSERT_TRUE(Hub().UnlockCashCounter(0));
  EXPECT_EQ(Data().activeCountersIndex, std::vector<int>{0});
  EXPECT_EQ(Player().playerCash, 0);
  EXPECT_EQ(Events("Cc_0_prchsd"), 1);
  EXPECT_FALSE(Hub().UnlockCashCounter(0)) << "bought already";
  EXPECT_FALSE(Hub().UnlockCashCounter(-1));
  EXPECT_FALSE(Hub().UnlockCashCounter(7));
}

TEST_F(SuperStore, SpawnAttemptsRetryWithoutDrawingStockAndDrawOneToFive) {
  AddCounter(2);
  // A value distinct from the 5 s and 1 s retry delays, so the timer shows which outcome an
  // attempt had.
  Hub().appproxCustomerSpawnDelay = 12;

  // No stock: no shopper, the next attempt 5 s later.
  Hub().spawningTimer = -0.1f;
  Hub().SpawnNewCustomer();
  // A retry delay is added to the overrun timer, so the lost time is kept: -0.1 + 5 = 4.9.
  EXPECT_FLOAT_EQ(Hub().spawningTimer, 4.9f);
  EXPECT_EQ(Shopper(0), nullptr);

  // Two shoppers take at most five products each, so of these twelve at least two remain. The
  // later attempts therefore fail for want of a spot and not for want of stock.
  for (int i = 0; i < 12; ++i) Stock(1.5f);
  Hub().SpawnNewCustomer();
  ASSERT_NE(Shopper(0), nullptr);
  const size_t first = Shopper(0)->customerWishList.size();
  EXPECT_GE(first, 1u);
  EXPECT_LE(first, 5u);
  EXPECT_EQ(Hub().storeItemsList.size(), 12 - first) << "the wish list leaves the unsold stock";
  // A successful spawn sets the timer to the full delay instead of adding to it; adding would have
  // given 16.9.
  EXPECT_FLOAT_EQ(Hub().spawningTimer, 12);
  Hub().SpawnNewCustomer();
  ASSERT_NE(Shopper(1), nullptr);

  // Every spot held: no stock drawn, the next attempt 1 s later.
  const size_t left = Hub().storeItemsList.size();
  Hub().spawningTimer = -0.5f;
  Hub().SpawnNewCustomer();
  // The same carry-over with the shorter delay: -0.5 + 1 = 0.5. A full queue has to be noticed
  // before the wish list is drawn, or products would leave the stock without a buyer.
  EXPECT_FLOAT_EQ(Hub().spawningTimer, 0.5f);
  EXPECT_EQ(Hub().storeItemsList.size(), left);

  // A second counter takes shoppers only when it is active and not updating its queue.
  AddCounter(1);
  // Counter 0 is still full, because no frame has been stepped since its two shoppers arrived. The
  // new counter is thus the only possible place, and its flag alone decides the outcome.
  Hub().posCounters[1].isUpdatingQueue = true;
  Hub().SpawnNewCustomer();
  EXPECT_EQ(Shopper(0, 1), nullptr);
  Hub().posCounters[1].isUpdatingQueue = false;
  Hub().SpawnNewCustomer();
  EXPECT_NE(Shopper(0, 1), nullptr);
}

TEST_F(SuperStore, WhenTheFrontShopperPaysTheQueueOfThreeMovesUp) {
  AddCounter(3);
  // Fifteen products cover three wish lists of up to five, so no spawn can fail for lack of stock.
  for (int i = 0; i < 15; ++i) Stock(1);
  for (int i = 0; i < 3; ++i) Hub().SpawnNewCustomer();
  SuperStoreCustomer* second = Shopper(1);
  SuperStoreCustomer* third = Shopper(2);
  ASSERT_TRUE(second && third);
  // The argument is a counter index, not a queue spot: it is always the front shopper of that
  // counter who leaves, and those behind move up by one.
  Hub().OnRemoveCustomerFromQueue(0);
  EXPECT_EQ(Shopper(0), second);
  EXPECT_EQ(Shopper(1), third);
  EXPECT_EQ(Shopper(2), nullptr);
  // The occupied flag is checked as well as the reference, since a spot left marked as occupied
  // would be lost to later shoppers.
  EXPECT_FALSE(Hub().posCounters[0].CounterQueue[2].isOccupied);
  // Each shopper keeps its own copy of its place in the queue, which must change together with the
  // counter's list.
  EXPECT_EQ(second->queueIndex, 0);
  EXPECT_EQ(third->queueIndex, 1);
  Hub().OnRemoveCustomerFromQueue(-1);  // the HUD's "no counter" is ignored
  // An index past the last counter must be ignored as well; the check is simply that the call
  // returns.
  Hub().OnRemoveCustomerFromQueue(9);
}

// A shopper walks as the first agent type of the navigation settings, whatever its template says;
// an index outside the settings gives -1 with a log line.
TEST_F(SuperStore, AShopperTakesTheFirstAgentTypeOfTheNavigationSettings) {
  AddCounter(1);
  Stock(1);
  engine::NavMeshBuildSettings first = engine::NavMesh::GetSettingsByIndex(0);
  first.agentTypeID = 7;
  // The table gets two entries, type 7 first and the unchanged original second. The inner
  // GetSettingsByIndex is evaluated before SetSettings replaces the table, so it still reads the
  // original.
  engine::NavMesh::SetSettings({first, engine::NavMesh::GetSettingsByIndex(0)});
  Hub().SpawnNewCustomer();
  SuperStoreCustomer* shopper = Shopper(0);
  ASSERT_NE(shopper, nullptr);
  ASSERT_NE(shopper->agent, nullptr);
  EXPECT_EQ(shopper->agent->agentTypeID, 7);

  engine::LogCapture log;
  // One index below the table and one just past its two entries, the nearest values that must be
  // refused.
  for (const int outside : {-1, 2}) {
    EXPECT_EQ(SuperStoreCustomer::GetAgentId(outside), -1) << outside;
  }
  EXPECT_EQ(log.Count("Invalid Agent Index!"), 2);
  EXPECT_EQ(SuperStoreCustomer::GetAgentId(1), 0);
}

TEST_F(SuperStore, RackIdsFollowTheLargestSavedOne) {
  // Builds a bare rack with a given id. An id of -1 stands for a rack that has not been numbered
  // yet, and OnNewRackPlaced returns the number it gives out.
  auto rack = [&](int id) {
    auto* r = engine().CreateObject("Rack_" + std::to_string(id))->AddComponent<StoreRack>();
    r->SetRackId(id);
    return r;
  };
  Hub().storeRacks.clear();
  Hub().newSpawnedRackId = -1;
  // With no racks and the counter at -1 the next id is 0, and each placed rack then moves it on by
  // one.
  Hub().SetNewSpawningRackId();
  EXPECT_EQ(Hub().OnNewRackPlaced(rack(-1)), 0);
  EXPECT_EQ(Hub().OnNewRackPlaced(rack(-1)), 1);

  Hub().storeRacks.clear();
  // The counter still holds the ids given out above, so it must be reset for the saved racks alone
  // to decide the next one.
  Hub().newSpawnedRackId = -1;
  for (int id : {0, 1, 4}) Hub().OnPlacedRackSpawned(rack(id));
  Hub().SetNewSpawningRackId();
  // The next id is the largest plus one, 4 + 1 = 5. The gaps at 2 and 3 are not filled.
  EXPECT_EQ(Hub().OnNewRackPlaced(rack(-1)), 5);
  // A saved rack restored after the record still moves the next id past its own.
  Hub().OnPlacedRackSpawned(rack(9));
  EXPECT_EQ(Hub().OnNewRackPlaced(rack(-1)), 10);
}

// The numbers come from 18 slots with 13 filled beforehand: five products go onto the rack and 12
// - 5 = 7 stay in the carton. Stock, carton count and rack count must change together, and only
// once a product has landed.
TEST_F(SuperStore, ACartonOfTwelveFillsTheFiveFreeSlotsOneByOneAndStaysInTheHand) {
  engine::GameObject* rackObject = engine::Instantiate("store_rack", {-30, 0, -45}, {1, 0, 0, 0});
  auto* rack = rackObject->GetComponent<StoreRack>();
  // The rack needs its record before it is registered, as the flag below is written into it.
  rack->UpdateItemSavingData(std::make_shared<ItemSavingProps>());
  rack->itemsSavingProps->isPlacedRight = true;
  ASSERT_EQ(Hub().OnNewRackPlaced(rack), 0) << "the first rack of a fresh store";
  ASSERT_EQ(rack->rackItemPlacers.size(), 18u);
  const ItemData& chips = *GameManager::instance->GetItem(CategoryName::Products, 0, 0);
  // AddItemToRack returns the record of the placed product, and the store gets that same record.
  // This link later lets a sale find and free the slot.
  for (int slot = 0; slot < 13; ++slot) Hub().OnAddItem(rack->AddItemToRack(slot, nullptr, chips));
  const size_t stockBefore = Hub().storeItemsList.size();

  engine::GameObject* cartonObject = engine::Instantiate(chips.itemPrefab.name, {-30, 1, -44}, {1, 0, 0, 0});
  auto* carton = cartonObject->GetComponent<StoreItemDeliveryRack>();
  ASSERT_NE(carton, nullptr);
  auto record = std::make_shared<ItemSavingProps>();
  // The count is set before the carton receives the record. The carton keeps this shared record up
  // to date, so the test can read the count through it later.
  record->itemCount = chips.itemquantity;
  carton->UpdateItemSavingData(record);
  ASSERT_EQ(carton->ProductsLeft(), 12);
  carton->PlaceItemsInRack(rack);
  // A few frames are enough for the placing to begin but not for the first product to arrive.
  Step(3);
  EXPECT_TRUE(carton->IsPlacingProducts());
  // Throwing the carton away in the middle of placing is refused with a message, otherwise the
  // products in flight would lose their source.
  carton->ThrowPickedObjects();
  EXPECT_EQ(Message(), "Products Placing On Rack");
  StepSeconds(0.5);
  EXPECT_EQ(Hub().storeItemsList.size(), stockBefore) << "a product still gliding is not stock yet";
  EXPECT_EQ(record->itemCount, 12) << "nor has it left the carton's count";
  ASSERT_TRUE(StepUntil([&] { return !carton->IsPlacingProducts(); }, 60 * 5));
  EXPECT_EQ(rack->placedItemsCount, 18);
  EXPECT_EQ(Hub().storeItemsList.size(), stockBefore + 5);
  EXPECT_EQ(carton->ProductsLeft(), 7);
  EXPECT_EQ(record->itemCount, 7);
  // The event is logged once for the whole placing, not once for each of the five products.
  EXPECT_EQ(Events("StoreItmPlac_Products_0_0"), 1);
  // Slots 13 to 17 are the ones the carton filled. Each product must rest on its slot's own point,
  // within a thousandth of a unit, and not merely be counted.
  for (int slot = 13; slot < 18; ++slot) {
    engine::GameObject* product = rack->rackItemPlacers[static_cast<size_t>(slot)].placedItemRef;
    ASSERT_NE(product, nullptr);
    const engine::Vec3 d = product->transform().position() - rack->GetRackItemPlacerPoint(slot)->transform().position();
    EXPECT_LT(glm::length(d), 1e-3f) << "slot " << slot << " holds its product";
  }
  EXPECT_FALSE(cartonObject->IsDestroyPending()) << "a carton with products left stays";

  // Selling one frees its slot.
  Hub().RemoveItemsFromStore({rack->rackItemPlacers[17].placedItemProps});
  // Only the sold record is passed in, and the rack has to follow it back: the count goes from 18
  // to 17 and the slot can be filled again.
  EXPECT_EQ(rack->placedItemsCount, 17);
  EXPECT_FALSE(rack->rackItemPlacers[17].isOccupied);
}

// The record as a version before `initialRacksAssigned` and the counter list wrote it.
struct OlderStoreRecord {
  // Carries the class name of the current record, so the saved data is read back as a
  // SuperStoreSavableData.
  static constexpr const char* kClassName = "SuperStoreSavableData";
  bool openStatus = false;
  bool isStorePurchased = true;
  int trashPickedCounter = 3;
  int dustRemovedCounter = 0;
  int doorWoodsRemovedCounter = 0;
  std::vector<SharedStoreItem> placedItems;
  template <class V>
  void Describe(V& v) {
    // The field names are the keys of the saved data and must match those of the current record.
    // The fields left out here are the ones the load has to complete.
    v("openStatus", openStatus);
    v("isStorePurchased", isStorePurchased);
    v("trashPickedCounter", trashPickedCounter);
    v("dustRemovedCounter", dustRemovedCounter);
    v("doorWoodsRemovedCounter", doorWoodsRemovedCounter);
    v("placedItems", placedItems);
  }
};

TEST_F(SuperStore, AnOlderRecordLoadsWithItsMessCountedAndIsCompletedOnce) {
  // The counter starts inactive, so finding it active after the load shows that the load switched
  // it on.
  AddCounter(1, false);
  engine::GameObject* trash = engine().CreateObject("StoreTrashPieces");
  for (int i = 0; i < 7; ++i) engine().CreateObject("Piece_" + std::to_string(i), &trash->transform());
  Hub().storeTrashContainer = trash;
  // A rack standing with two saved products: one on slot 0, one out of range, one duplicate.
  auto* rack = engine().CreateObject("SavedRack")->AddComponent<StoreRack>();
  rack->placersContainer = engine().CreateObject("Slots", &rack->gameObject()->transform());
  // Two children make two slots, 0 and 1, which is what puts the saved slot 5 out of range. They
  // must exist before InitializeRack, which builds the placers from them.
  for (int i = 0; i < 2; ++i) engine().CreateObject("Slot_" + std::to_string(i), &rack->placersContainer->transform());
  rack->SetRackId(4);
  // The rack is registered under id 4 before the load, because the saved products look for their
  // rack by that id.
  Hub().storeRacks = {rack};
  rack->InitializeRack();

  OlderStoreRecord old;
  for (int slot : {0, 5, 0}) {
    auto item = std::make_shared<SuperStoreItems>();
    item->subCatId = 0;
    item->itemId = 0;  // potato chips
    item->rackId = 4;
    item->rackPlaceId = slot;
    item->sellingPrice = 1.6f;
    old.placedItems.push_back(item);
  }
  ASSERT_TRUE(SerializationManager::Save(old, SuperStoreSavableData::kKey));
  // Save writes in the background, so the load below could otherwise read the file before it is
  // finished.
  ASSERT_TRUE(engine::BackgroundWriter::WaitAll());

  // The start-up has already loaded a record, so the flag is cleared before loading again.
  Hub().isDataInitialized = false;
  bool done = false;
  // The hub and the flag are passed as parameters and not captured: a coroutine keeps its
  // parameters in its own frame, while captures would die with the temporary lambda. The
  // references stay valid because the test waits for the routine to finish.
  Hub().StartRoutine([](SuperStoreManager& hub, bool& finished) -> engine::Routine {
    co_await hub.InitializeStoreData();
    finished = true;
  }(Hub(), done));
  ASSERT_TRUE(StepUntil([&] { return done; }));

  EXPECT_TRUE(Data().initialRacksAssigned) << "placed once, then saved true";
  EXPECT_EQ(Data().activeCountersIndex, std::vector<int>{0}) << "counter 0 came with an older store";
  EXPECT_TRUE(Hub().posCounters[0].isActive);
  // A picked count of 3 hides the first three of the seven pieces, so indexes 0 to 2 are inactive
  // and 3 to 6 active.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(trash->transform().GetChild(i)->gameObject()->activeSelf(), i >= 3) << i;
  EXPECT_EQ(Hub().removableTrashCount, 7);
  // The slot-0 product stands; the out-of-range and duplicate entries are dropped, never phantom stock.
  ASSERT_EQ(Data().placedItems.size(), 1u);
  EXPECT_EQ(Hub().storeItemsList.size(), 1u);
  EXPECT_EQ(rack->placedItemsCount, 1);
  EXPECT_TRUE(rack->rackItemPlacers[0].isOccupied);

  Hub().isAroundSuperStore = true;
  Hub().UpdateGameProgressBar(true);
  // The 3 comes from the saved counter and the 7 from the number of children in the container,
  // which is not part of the record.
  EXPECT_EQ(ProgressLine(), "Dispose of Trash in Dustbin (3/7)");

  // Saving and reading the file again shows that the completed record is what reaches the disk,
  // with the two dropped products gone for good.
  Hub().SaveStoreData();
  ASSERT_TRUE(engine::BackgroundWriter::WaitAll());
  const auto saved = SerializationManager::LoadFile<SuperStoreSavableData>(SuperStoreSavableData::kKey);
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->initialRacksAssigned);
  EXPECT_EQ(saved->trashPickedCounter, 3);
  EXPECT_EQ(saved->placedItems.size(), 1u);
}

// ---- the till ----

TEST_F(SuperStore, CashHandedIsTheBillTruncatedPlusOneToSeventyNineAndChangeMustMatchExactly) {
  CashCounterManager& till = AddCounter(1);
  std::set<int64_t> handed;
  // The handed amount is random, so several rounds are played to check its range and to see that
  // it differs at least once.
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    SuperStoreCustomer* shopper = ShopperAtTill(till, 12.34f);
    if (!shopper) return;
    // The bill is set again as an exact decimal, so the comparisons below do not depend on how the
    // float was converted.
    till.totalBill = engine::Decimal::ParseOrZero("12.34");
    till.OnInteractionWithCashOrCard(PaymentMethod::Cash);
    ASSERT_EQ(till.cashCounterState, CashCounter::CashBilling);
    const int64_t given = till.customerGivenAmount.Truncate();
    // The bill truncated is 12, which gives 12 + 1 = 13 as the lowest amount and 12 + 79 = 91 as
    // the highest.
    EXPECT_GE(given, 13);
    EXPECT_LE(given, 91);
    handed.insert(given);
    EXPECT_EQ(till.changeRequired + till.totalBill, till.customerGivenAmount);
    EXPECT_EQ(till.amountGivenByCustomer->text, "$" + till.customerGivenAmount.Format("####0.00"));
    EXPECT_EQ(till.totalChangeGiventoCustomer->text, "$0.00");

    // Change 0.05 short, then 1 too much, then exact: hand notes by the panel's indexes.
    const int cash = Player().playerCash;
    engine::Decimal left = till.changeRequired;
    const char* values[] = {"50", "20", "10", "5", "1", "0.25", "0.05", "0.01"};
    const int indexes[] = {7, 6, 5, 4, 3, 2, 1, 0};
    // Hands out the largest value that still fits, as often as it fits. If 20 is handed over, the
    // change of 7.66 becomes 5, 1, 1, two of 0.25, three of 0.05 and one of 0.01. The 0.01 at the
    // end lets the loop reach any amount in whole cents.
    for (int k = 0; k < 8; ++k)
      while (left >= engine::Decimal::ParseOrZero(values[k])) {
        till.CreateCash(indexes[k]);
        left -= engine::Decimal::ParseOrZero(values[k]);
      }
    ASSERT_EQ(till.changeGiven, till.changeRequired);
    // Index 1 adds a 0.05 coin on top of the exact change. A difference below one gets the message
    // about coins; the note of 1 added next brings it to 1.05, which gets the general refusal.
    till.CreateCash(1);
    till.OnConfirmChange();
    EXPECT_EQ(Message(), "0.05 in coins/cents still missing");
    till.CreateCash(3);
    till.OnConfirmChange();
    EXPECT_EQ(Message(), "Invalid Change Amount!");
    // Each call takes back the latest note or coin, first the 1 and then the 0.05, which leaves
    // the exact change.
    till.RollBackCurrancy();
    till.RollBackCurrancy();
    till.CreateCash(99);  // logged, changes nothing
    EXPECT_EQ(till.totalChangeGiventoCustomer->text, "$" + till.changeRequired.Format("#####0.00"));
    till.OnConfirmChange();
    // The cash is a whole number, so a product priced 12.34 brings in 12, while the till's bill
    // and change are kept to the cent.
    EXPECT_EQ(Player().playerCash, cash + 12) << "the shopper pays the whole of its prices";
    EXPECT_EQ(till.totalBillAmountText->text, "$ 0.0");
    EXPECT_EQ(till.changeGiven, engine::Decimal{});
    EXPECT_EQ(till.customer.get(), nullptr);
    // A second confirm serves nobody.
    till.OnConfirmChange();
    EXPECT_EQ(Player().playerCash, cash + 12);
    // The paid shopper must be gone from spot 0 before the next round, which places its own
    // shopper there.
    StepUntil([&] { return Shopper(0) == nullptr; }, 10);
  }
  EXPECT_GT(handed.size(), 1u) << "the handed amount varies";
}

TEST_F(SuperStore, TheCardKeypadTypesSevenCharactersAndOkServesTheExactBill) {
  CashCounterManager& till = AddCounter(1);
  struct Case {
    std::vector<std::string> keys;
    std::string entry;
  };
  // The rows cover a second point being ignored, removal down to a single 0, a lone point being
  // kept, the eighth and ninth digits being dropped, and a leading 0 giving way to the next digit.
  const Case cases[] = {
      {{"1", "2", ".", "3", "."}, "12.3"},
      {{"5", "Remove"}, "0"},
      {{"Remove"}, "0"},
      {{"."}, "."},
      {{"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "1234567"},
      {{"9", "9", "Clear"}, "0"},
      {{"0", "0", "4"}, "4"},
  };
  for (const Case& c : cases) {
    till.cardPaymentAmount.clear();
    for (const auto& key : c.keys) till.OnInteractionWithCardSwipeMachine(key);
    EXPECT_EQ(till.cardPaymentAmount, c.entry) << c.keys.size() << " keys, first " << c.keys[0];
  }

  // OK with no shopper or a zero bill serves nobody.
  till.cardPaymentAmount = "0";
  // Neither a shopper nor a bill is present, so a typed 0 would equal the bill. The empty message
  // shows that the key did nothing at all.
  till.OnInteractionWithCardSwipeMachine("OK");
  EXPECT_EQ(Message(), "");

  SuperStoreCustomer* shopper = ShopperAtTill(till, 12.8f);
  ASSERT_NE(shopper, nullptr);
  till.OnInteractionWithCashOrCard(PaymentMethod::Card);
  ASSERT_EQ(till.cashCounterState, CashCounter::CardBilling);
  till.cardPaymentAmount.clear();
  for (const char* key : {"1", "2", ".", "3"}) till.OnInteractionWithCardSwipeMachine(key);
  till.OnInteractionWithCardSwipeMachine("OK");
  // 12.8 - 12.3 = 0.5, a gap below one, so the message names the missing fraction. The entry of 9
  // further down is 3.8 away and gets the general refusal.
  EXPECT_EQ(Message(), "0.5 in point is still missing");
  till.OnInteractionWithCardSwipeMachine("Clear");
  till.OnInteractionWithCardSwipeMachine("9");
  till.OnInteractionWithCardSwipeMachine("OK");
  EXPECT_EQ(Message(), "Invalid Amount Entered!");
  till.OnInteractionWithCardSwipeMachine("Clear");
  // The entry is compared as a number and not as text, so 12.80 pays a bill of 12.8.
  for (const char* key : {"1", "2", ".", "8", "0"}) till.OnInteractionWithCardSwipeMachine(key);
  const int cash = Player().playerCash;
  till.OnInteractionWithCardSwipeMachine("OK");
  EXPECT_EQ(Player().playerCash, cash + 12);
  EXPECT_EQ(till.cardPaymentAmount, "0");
  EXPECT_EQ(till.totalBillAmountText->text, "$ 0.0");
  till.OnInteractionWithCardSwipeMachine("OK");  // a second OK serves nobody
  EXPECT_EQ(Player().playerCash, cash + 12);

  // The next bill reads two decimals again; a large bill can be paid by card too.
  till.AddTotalBill(1.5f);
  EXPECT_EQ(till.totalBillAmountText->text, "$ 1.50");
  till.AddTotalBill(2.49f);
  // The bill is summed in decimals: 1.50 + 2.49 gives exactly 3.99, although 2.49 has no exact
  // float value.
  EXPECT_EQ(till.totalBill, engine::Decimal::ParseOrZero("3.99"));
  till.AddTotalBill(12345.68f);
  till.cardPaymentAmount.clear();
  // 3.99 + 12345.68 = 12349.67, which takes eight characters. The limit of seven seen above must
  // not cut it short, or such a bill could not be paid by card.
  for (const char* key : {"1", "2", "3", "4", "9", ".", "6", "7"}) till.OnInteractionWithCardSwipeMachine(key);
  EXPECT_EQ(till.cardPaymentAmount, "12349.67") << "a bill of five figures can be typed whole";
}

// ---- a person at the till ----

class SuperStoreTill : public SuperStore {
 protected:
  // Calls the scene fixture's SetUp directly and skips the parent's, which would start the game
  // without the finished tutorial and remove the scene's counters. The tutorial must be seeded
  // before StartGame so that the start-up finds it done.
  void SetUp() override {
    testing_support::BankSceneTest::SetUp();
    SeedFinishedTutorial();
    StartGame();
    ASSERT_TRUE(Hub().isDataInitialized);
    DismissLevelUp();
  }
  // A bought store, stocked with products standing on no rack, opened at its sign.
  void OpenStockedStore(int products) {
    Player().playerLevel = Hub().superStoreReqLevel;
    // Covers the store and counter 0 exactly, so one purchase call unlocks both.
    Player().playerCash = Hub().superStorePrice + Hub().posCounters[0].Cost;
    ASSERT_TRUE(Hub().OnPurchaseSuperStore());
    DismissLevelUp();
    for (int i = 0; i < products; ++i) {
      auto item = std::make_shared<SuperStoreItems>();
      // The same number serves as sub-category and item, giving the catalog products 0/0, 1/1 and
      // 2/2 in turn. Prices come from the catalog so that the scanned bill agrees with what the
      // shopper carries.
      item->subCatId = i % 3;
      item->itemId = i % 3;
      item->rackId = -1;
      item->sellingPrice = GameManager::instance->GetItem(CategoryName::Products, i % 3, i % 3)->itemSellingPrice;
      Hub().OnAddItem(item);
    }
    MovePlayerTo({-22.5f, 0, -38.5f});
    Run("tap SuperStoreInterior/Counter_0/OpenSign\n");
    // Buying the store does not bring shoppers yet; turning the sign does, which is why the stock
    // is added first.
    ASSERT_TRUE(Hub().startSpawning);
  }
  // A shopper who holds spot 0 but is still walking counts as absent, so callers can wait on this
  // until the till can really serve.
  SuperStoreCustomer* FrontShopper() {
    auto& ref = Hub().posCounters[0].CounterQueue[0].queCustomerRef;
    auto* shopper = ref ? ref->GetComponent<SuperStoreCustomer>() : nullptr;
    return shopper && shopper->customerStatus == CustomerStatus::AtCounter ? shopper : nullptr;
  }
  CashCounterManager& Till() { return *Hub().Till(0); }
  // Looks through the voices the source holds at the moment, so it must be asked soon after the
  // sound was triggered.
  static bool Plays(const engine::AudioSource& source, const std::string& clip) {
    for (const auto& voice : source.voices())
      if (voice.clip && voice.clip->name == clip) return true;
    return false;
  }
  std::string Drawn(const engine::Ref<engine::TextMesh>& text) { return text ? text->text : ""; }
  // Takes the till at its terminal and scans every product on the belt with a touch.
  void TakeTillAndScan() {
    ASSERT_TRUE(StepUntil([&] { return FrontShopper() != nullptr; }, 60 * 60));
    DismissLevelUp();  // the store's XP may have brought a level
    MovePlayerTo({-18.8f, 0, -40.8f});
    Run("tap SuperStoreInterior/Counter_0/Terminal\nwait 1.5\n");
    ASSERT_TRUE(Hub().isAtSuperStoreCounter);
    // The number is read once before scanning, so the loop does not depend on what a scan does to
    // the list. Belt objects are named by their index from 0.
    const size_t items = Till().customerItemsList.size();
    ASSERT_GT(items, 0u);
    for (size_t i = 0; i < items; ++i) Run("touch BeltItem_" + std::to_string(i) + "\nframes 2\n");
    Run("wait 1\n");
    // The till changes to payment mode only after the last product has been scanned, so this also
    // proves that every touch hit its target.
    ASSERT_EQ(Till().cashCounterState, CashCounter::PaymentMode);
  }
  // Takes the shopper's card or cash with a person's touches and presses, and serves it.
  void PayAtTill(SuperStoreCustomer& shopper, bool wrongFirst) {
    // The object the shopper holds out decides the way of paying: an active card means card,
    // otherwise cash. The wrong entry is tried only on the card path.
    if (shopper.paymentCard->activeSelf()) {
      Run("touch Shopper/Card\nframes 2\n");
      ASSERT_EQ(Till().cashCounterState, CashCounter::CardBilling);
      if (wrongFirst) {
        Run("press TillKey_9\npress TillKey_OK\n");
        EXPECT_EQ(Message(), "Invalid Amount Entered!");
        Run("press TillKey_Clear\n");
      }
      // This pattern drops trailing zeros, so a bill of 4.50 is typed as 4, point, 5, one key
      // press for each character.
      for (char c : Till().totalBill.Format("0.##")) Run(std::string("press TillKey_") + c + "\n");
      Run("press TillKey_OK\nframes 2\n");
    } else {
      Run("touch Shopper/Cash\nframes 2\n");
      ASSERT_EQ(Till().cashCounterState, CashCounter::CashBilling);
      EXPECT_EQ(Drawn(Till().amountGivenByCustomer), "$" + Till().customerGivenAmount.Format("####0.00"));
      // The scene's panel also has a 0.1 coin, which the hand-built counter lacks. The order from
      // large to small matters to the loop below.
      const char* values[] = {"50", "20", "10", "5", "1", "0.25", "0.1", "0.05", "0.01"};
      engine::Decimal left = Till().changeRequired;
      for (const char* v : values)
        while (left >= engine::Decimal::ParseOrZero(v)) {
          Run(std::string("press TillNote_") + v + "\n");
          left -= engine::Decimal::ParseOrZero(v);
        }
      EXPECT_EQ(Drawn(Till().totalChangeGiventoCustomer), "$" + Till().changeRequired.Format("#####0.00"));
      Run("press TillConfirmChange\nframes 2\n");
  }
  }
};

TEST_F(SuperStoreTill, APersonScansTakesThePaymentAndTheShopperPaysItsProducts) {
  // The first shopper takes at most five products, so six leave at least one for the second.
  OpenStockedStore(6);
  for (int served = 0; served < 2; ++served) {
    SCOPED_TRACE(served);
    TakeTillAndScan();
    SuperStoreCustomer* shopper = FrontShopper();
    ASSERT_NE(shopper, nullptr);
    // Read before paying, while the shopper still stands at the till with its products.
    const int pays = shopper->Payment();
    const int cash = Player().playerCash;
    EXPECT_EQ(Drawn(Till().totalBillAmountText), "$ " + Till().totalBill.Format("####0.00"));
    PayAtTill(*shopper, true);
    EXPECT_EQ(Player().playerCash, cash + pays) << Message();
    EXPECT_EQ(Drawn(Till().totalBillAmountText), "$ 0.0");
    Run("press LeaveTill\nwait 1.5\n");
    EXPECT_FALSE(Hub().isAtSuperStoreCounter);
    // Leaving must reset the counter id to -1, the value for no counter, besides clearing the
    // flag.
    EXPECT_EQ(Hub().playerAtCounterId, -1);
  }
}

TEST_F(SuperStoreTill, TheStoreItsRackAndItsProductsOnTheirSlotsComeBackAfterHome) {
  OpenStockedStore(0);
  const ItemData& rackItem = *GameManager::instance->GetItem(CategoryName::Products, 4, 0);
  engine::GameObject* rackObject = engine::Instantiate(rackItem.itemPrefab.name, {-32, 0, -46}, {1, 0, 0, 0});
  auto* rack = rackObject->GetComponent<StoreRack>();
  // Creates the rack's record, which the next lines fill. Position and rotation are written into
  // it because the rack is rebuilt from the record, not from the object in the old scene.
  rack->RecordNewPurchase(rackItem);
  rack->itemsSavingProps->isPlacedRight = true;
  rack->itemsSavingProps->itemPosition = {-32, 0, -46};
  rack->itemsSavingProps->itemRotation = {1, 0, 0, 0};
  const int rackId = Hub().OnNewRackPlaced(rack);
  const ItemData& cola = *GameManager::instance->GetItem(CategoryName::Products, 1, 1);
  for (int slot : {0, 4, 7}) Hub().OnAddItem(rack->AddItemToRack(slot, nullptr, cola));

  // Going home and entering again rebuilds the scene, so the rack pointer from before is not used
  // past this point; the rack is looked up by its id instead.
  Run("press Home\nwait 4\n");
  EnterGame();
  StepUntilStarted();
  ASSERT_TRUE(Hub().isDataInitialized);
  EXPECT_TRUE(Data().isStorePurchased);
  EXPECT_TRUE(Hub().startSpawning) << "a store left open opens again";
  EXPECT_FALSE(Hub().superMarketDoor->isLock);
  StoreRack* back = Hub().GetRack(rackId);
  ASSERT_NE(back, nullptr) << "the placed rack registered again under its id";
  ASSERT_EQ(Data().placedItems.size(), 3u);
  std::vector<int> slots;
  for (const auto& item : Data().placedItems) {
    EXPECT_EQ(item->rackId, rackId);
    EXPECT_EQ(item->itemId, 1);
    EXPECT_FLOAT_EQ(item->sellingPrice, cola.itemSellingPrice);
    slots.push_back(item->rackPlaceId);
    EXPECT_TRUE(back->rackItemPlacers[static_cast<size_t>(item->rackPlaceId)].placedItemRef) << "its product stands there";
  }
  EXPECT_EQ(slots, (std::vector<int>{0, 4, 7}));
  EXPECT_EQ(back->placedItemsCount, 3);
  // The reopened store is already drawing shoppers, who may have taken products from the unsold
  // stock. The saved list still holds all three until they are paid for.
  EXPECT_LE(Hub().storeItemsList.size(), 3u);
  auto* another = engine::Instantiate(rackItem.itemPrefab.name, {-36, 0, -46}, {1, 0, 0, 0})->GetComponent<StoreRack>();
  EXPECT_EQ(Hub().OnNewRackPlaced(another), rackId + 1) << "a new rack never takes a saved id";
}

TEST_F(SuperStoreTill, TheStoreCashierRestsWhileThePlayerHoldsItsTillUnlessItIsLeaving) {
  OpenStockedStore(0);
  auto* cashier = engine().CreateObject("StoreCashier")->AddComponent<Cashier>();
  cashier->SetEnabled(false);  // its walk is not under test: only what the till tells it
  cashier->savableData = std::make_shared<EmployeeSavableData>();
  // Set before registering, since the registration uses it to pick the till.
  cashier->savableData->workPointIndex = 0;
  cashier->RegisterWithWorkManager();
  ASSERT_EQ(Till().cashier.get(), cashier) << "recorded at store counter 0's till";
  Hub().AddCashierToCounter(0, nullptr);  // logged, keeps the one recorded
  EXPECT_EQ(Till().cashier.get(), cashier);

  struct Case {
    Employeestate before, atTill, afterLeaving;
  };
  // A cashier who is walking to work or waiting steps aside while the player has the till and
  // walks back afterwards. One who is leaving keeps that state both times, or a dismissed cashier
  // would be called back to work.
  const Case cases[] = {
      {Employeestate::MovingToWorkPlace, Employeestate::MovingToRestingPlace, Employeestate::MovingToWorkPlace},
      {Employeestate::Waiting, Employeestate::MovingToRestingPlace, Employeestate::MovingToWorkPlace},
      {Employeestate::Leaving, Employeestate::Leaving, Employeestate::Leaving},
  };
  MovePlayerTo({-18.8f, 0, -40.8f});
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.before));
    cashier->employeestate = c.before;
    Run("tap SuperStoreInterior/Counter_0/Terminal\nwait 1.5\n");
    EXPECT_EQ(cashier->employeestate, c.atTill);
    Run("press LeaveTill\nwait 1.5\n");
    EXPECT_EQ(cashier->employeestate, c.afterLeaving);
  }
  cashier->UnRegisterWithWorkManager();
  // Unregistering must empty the till's reference, so that the till does not keep a cashier who no
  // longer works there.
  EXPECT_EQ(Till().cashier.get(), nullptr);
}


TEST_F(SuperStoreTill, AScanBeepsOnTheTillsSpeakerAndAPaidShopperIsHeardSatisfiedButNotWithSoundOff) {
  OpenStockedStore(4);
  // Two different sources are heard: the scan beeps on the counter's own speaker, the shopper's
  // voice on the shared interaction player.
  engine::AudioSource& speaker = *Till().counterSoundPlayer;
  engine::AudioSource& heard = *SoundController::instance->interactionSoundPlayer;
  auto plays = Plays;
  // Sound on comes first because the setting is switched once through the menus and stays off for
  // the second pass.
  for (const bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn);
    if (!soundOn) Run("press PauseButton\npress PausePanel/Settings\npress soundBtn\npress SettingPanel/Close\npress Resume\n");
    ASSERT_EQ(SoundController::instance->isSoundOn, soundOn);
    ASSERT_TRUE(StepUntil([&] { return FrontShopper() != nullptr; }, 60 * 60));
    DismissLevelUp();
    MovePlayerTo({-18.8f, 0, -40.8f});
    // Only the first product is touched before the check, two frames later, while its beep is
    // still playing. The others are scanned afterwards.
    Run("tap SuperStoreInterior/Counter_0/Terminal\nwait 1.5\ntouch BeltItem_0\nframes 2\n");
    EXPECT_EQ(plays(speaker, "sounds/barcode_beep.wav"), soundOn);
    for (size_t i = 1; i < Till().customerItemsList.size(); ++i) Run("touch BeltItem_" + std::to_string(i) + "\nframes 2\n");
    Run("wait 1.5\n");
    PayAtTill(*FrontShopper(), false);
    EXPECT_EQ(plays(heard, "sounds/satisfied.wav"), soundOn);
    Run("press LeaveTill\nwait 1.5\n");
  }
}

TEST_F(SuperStoreTill, AStoreCashierHiredAtTheOfficeComputerServesTheTillAndIsBackAfterHome) {
  OpenStockedStore(3);
  Player().playerCash = 5000;
  // The store's cashiers are filed under StoreRestocker, so that type gives the department whose
  // number appears in the button names below.
  const int dept = EmployeeManager::Instance->DepartmentIndexOf(EmployeeType::StoreRestocker);
  ASSERT_GE(dept, 0) << "the store cashiers have a department";
  const std::string d = std::to_string(dept);
  MovePlayerTo({-16.8f, 0, -2});  // back in the bank's office, at its computer
  Run("walk-to OfficeComputer/OfficePC\nlook-at OfficeComputer/OfficePC\nframes 2\ntap OfficeComputer/OfficePC\nframes 2\n"
      "press Tab_Management\npress MgmtTab_Hiring\npress HiringDept_" + d + "\npress HireEntry_" + d +
      "_0\npress HireConfirmButton\nframes 2\n");
  EXPECT_EQ(testing_support::DrawnText(engine(), HiringStaffUIManager::instance->responseText), "Employee Hired Successfully!");
  Run("press HireResponseOk\npress ClosePC\nwait 1\n");
  ASSERT_EQ(EmployeeManager::Instance->spawnedEmployees.size(), 1u);
  auto* cashier = dynamic_cast<Cashier*>(EmployeeManager::Instance->spawnedEmployees.front().get());
  ASSERT_NE(cashier, nullptr);
  EXPECT_EQ(Till().cashier.get(), cashier) << "recorded at store counter 0's till";

  // The player stays away from the till: the cashier walks there and serves the front shopper.
  const int xp = Player().playerXP;
  ASSERT_TRUE(StepUntil([&] { return cashier->employeestate == Employeestate::Waiting; }, 60 * 60)) << "reached its till";
  ASSERT_TRUE(StepUntil([&] { return FrontShopper() != nullptr; }, 60 * 60));
  SuperStoreCustomer* shopper = FrontShopper();
  // Taken before the shopper is served, to be compared with the rise in cash. The XP was noted
  // earlier, before the cashier reached the till, so a gain from its work would show.
  const int pays = shopper->Payment();
  const int cash = Player().playerCash;
  ASSERT_TRUE(StepUntil([&] { return shopper->customerStatus == CustomerStatus::Leaving; }, 60 * 30)) << "served";
  EXPECT_EQ(Player().playerCash, cash + pays);
  EXPECT_EQ(Player().playerXP, xp) << "a shopper the cashier served gives no XP";
  EXPECT_EQ(Drawn(Till().totalBillAmountText), "$ 0.0");

  DismissLevelUp();
  Run("press Home\nwait 4\n");
  EnterGame();
  StepUntilStarted();
  ASSERT_EQ(EmployeeManager::Instance->spawnedEmployees.size(), 1u) << "saved in the staff record";
  auto* back = dynamic_cast<Cashier*>(EmployeeManager::Instance->spawnedEmployees.front().get());
  ASSERT_NE(back, nullptr);
  // The record stores the type as a plain integer, hence the cast. The class of the restored
  // object alone would not tell a store cashier from one of another department.
  EXPECT_EQ(back->savableData->employeeType, static_cast<int>(EmployeeType::StoreRestocker));
  EXPECT_EQ(Till().cashier.get(), back) << "at its till again";
}

TEST_F(SuperStoreTill, TheExpansionsAreSoldAtTheirSignsByLevelThenCashAndStaySoldAfterHome) {
  OpenStockedStore(0);
  const std::string sign0 = "SuperStoreInterior/Expansions/Expansion_0/ExpansionSign";
  ASSERT_EQ(Hub().superStoreExpension.size(), 2u);
  // This reference points into the list of the current scene and is used only before going home;
  // afterwards the list is read through Hub again.
  const Supermarketexpension& first = Hub().superStoreExpension[0];
  EXPECT_EQ(Drawn(first.lockPriceTexts[0]), "Level " + std::to_string(first.levelRequired)) << "painted when the store loaded";

  MovePlayerTo({-36.5f, 0, -45});
  Run("look-at " + sign0 + "\ntap " + sign0 + "\nframes 2\n");
  EXPECT_EQ(Popup(), "Super Market expension Will Unlock At Level " + std::to_string(first.levelRequired));
  EXPECT_TRUE(Data().activeExpensionIndex.empty());

  Player().playerLevel = first.levelRequired;
  // The level is now sufficient and the cash one short, so only the cash check can refuse.
  Player().playerCash = first.expensionCost - 1;
  Run("tap " + sign0 + "\nframes 2\n");
  EXPECT_TRUE(Hud().messages.notEnoughCashPanel.shown);
  EXPECT_EQ(Events("NoCshSSexpMchn_0"), 1);
  Hud().messages.notEnoughCashPanel.SetShown(false);

  // The surplus of 7 is what must remain, which shows that exactly the price was taken.
  Player().playerCash = first.expensionCost + 7;
  const int xp = Player().playerXP;
  Run("tap " + sign0 + "\nframes 2\n");
  EXPECT_EQ(Message(), "Super Market expension Unlocked!");
  EXPECT_EQ(Player().playerCash, 7);
  EXPECT_EQ(Player().playerXP, xp) << "an expansion gives no XP";
  EXPECT_EQ(Data().activeExpensionIndex, std::vector<int>{0});
  EXPECT_EQ(engine::script_actions::FindTarget(engine(), "SuperStoreInterior/Expansions/Expansion_0"), nullptr)
      << "its barrier and sign are gone";

  Run("press Home\nwait 4\n");
  EnterGame();
  StepUntilStarted();
  ASSERT_TRUE(Hub().isDataInitialized);
  // The saved index switches the expansion on again during the load, and its barrier and sign must
  // stay away as well.
  EXPECT_TRUE(Hub().superStoreExpension[0].isActive);
  EXPECT_EQ(engine::script_actions::FindTarget(engine(), "SuperStoreInterior/Expansions/Expansion_0"), nullptr);
  const Supermarketexpension& second = Hub().superStoreExpension[1];
  EXPECT_FALSE(second.isActive);
  // A locked sign shows the level while the player is below it and the price afterwards. The
  // player's level at this point depends on the XP gained, so both texts are allowed for.
  EXPECT_EQ(Drawn(second.lockPriceTexts[0]), Player().playerLevel < second.levelRequired
                                                 ? "Level " + std::to_string(second.levelRequired)
                                                 : "$" + std::to_string(second.expensionCost));
}

// A shopper bound for a rack on the far side of the till's desk walks round the desk, not through it.
TEST_F(SuperStoreTill, AShopperWalksTheNavigationMeshRoundTheTillsDesk) {
  OpenStockedStore(0);
  const ItemData& rackItem = *GameManager::instance->GetItem(CategoryName::Products, 4, 0);
  auto* rack = engine::Instantiate(rackItem.itemPrefab.name, {-17.2f, 0, -41.4f}, {1, 0, 0, 0})->GetComponent<StoreRack>();
  rack->RecordNewPurchase(rackItem);
  Hub().OnNewRackPlaced(rack);
  const engine::Vec3 goal = rack->rackCustomerPoint->transform().position();
  const ItemData& cola = *GameManager::instance->GetItem(CategoryName::Products, 1, 1);
  // A single product on this rack gives the shopper exactly one place to visit, on the far side of
  // the desk.
  Hub().OnAddItem(rack->AddItemToRack(0, nullptr, cola));
  ASSERT_TRUE(StepUntil([&] { return Hub().spawnedCustomerParent->transform().childCount() > 0; }, 60 * 5));
  auto* shopper = Hub().spawnedCustomerParent->transform().GetChild(0)->gameObject()->GetComponent<SuperStoreCustomer>();
  ASSERT_NE(shopper, nullptr);
  const engine::Vec3 from = shopper->transform()->position();
  // The straight line from the door crosses the desk (x -20.5..-19.5, z -41.8..-38.6).
  const float t = (-20.0f - from.x) / (goal.x - from.x);
  // The fraction t is where the straight line reaches x = -20, the middle of the desk. Its z there
  // must lie within the desk; otherwise a straight walk would miss the desk and the test would
  // prove nothing.
  ASSERT_GT(from.z + t * (goal.z - from.z), -41.8f);
  ASSERT_LT(from.z + t * (goal.z - from.z), -38.6f);
  bool throughDesk = false, arrived = false;
  // The position is checked after every single frame, for at most 1800 frames, so a short cut
  // through the desk cannot slip by between checks.
  for (int frame = 0; frame < 60 * 30 && !arrived; ++frame) {
    Step();
    const engine::Vec3 at = shopper->transform()->position();
    throughDesk |= at.x > -20.5f && at.x < -19.5f && at.z > -41.8f && at.z < -38.6f;
    // Arrival needs all three: the shopper is idle, is still at the first rack of its round, and
    // stands within the arrival distance of the rack's point. Height is left out of the distance.
    arrived = shopper->customerStatus == CustomerStatus::Idle && shopper->rackTraverseCount == 0 &&
              std::hypot(at.x - goal.x, at.z - goal.z) < SuperStoreCustomer::kArrive;
  }
  EXPECT_TRUE(arrived) << "at the rack";
  EXPECT_FALSE(throughDesk);
}

TEST_F(SuperStoreTill, ANoteInTheDrawerOnlyClicksWhenTouched) {
  OpenStockedStore(0);
  MovePlayerTo({-18.8f, 0, -40.8f});
  Run("tap SuperStoreInterior/Counter_0/Terminal\nwait 1.5\n");
  // The store's XP may have brought more than one level.
  for (int i = 0; i < 5 && engine::script_actions::FindTarget(engine(), "HUDCanvas/LevelUpPanel"); ++i) DismissLevelUp();
  Run("touch SuperStoreInterior/Counter_0/CashDrawer/DrawerNote_5\n");
  // The click shows that the touch reached the note, so the unchanged till below is not just the
  // result of a missed touch.
  EXPECT_TRUE(Plays(*SoundController::instance->interactionSoundPlayer, "sounds/click.wav"));
  EXPECT_TRUE(Till().CurrancyNotesListObjects.empty()) << "no change handed";
  EXPECT_EQ(Till().changeGiven, engine::Decimal{});
  // With no shopper served the till is still collecting items, and a drawer note must not move it
  // on to billing.
  EXPECT_EQ(Till().cashCounterState, CashCounter::CollectingItem);
}

}  // namespace
