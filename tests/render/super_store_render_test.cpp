// The open supermarket drawn: its hall with the counter and a shopper at the till, then the till's
// own view of the belt, the bill screen and the keypad once the player takes the till.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "render/scene_render_test.h"
#include "core/game_manager.h"
#include "premises/purchased_items_data.h"
#include "store/cash_counter_manager.h"
#include "store/store_item_delivery_rack.h"
#include "store/store_rack.h"
#include "store/super_store_customer.h"
#include "store/super_store_manager.h"
#include "support/bank_scene_test.h"

using namespace game;

namespace {

using SuperStoreRenderTest = testing_support::SceneRenderTest<testing_support::BankSceneTest>;

// Brings a store to the moment a shopper stands at the till, then photographs hall, racks, till
// and payment. Pixels are compared just once, between hall and till; the other pictures are kept
// for looking at.
TEST_F(SuperStoreRenderTest, TheHallAndTheTillAreDrawn) {
  SeedFinishedTutorial();
  StartGame();
  SuperStoreManager& hub = *SuperStoreManager::instance;
  // Level and cash are set first so that the purchase asserted below can go through.
  Player().playerLevel = hub.superStoreReqLevel;
  Player().playerCash = 20000;
  ASSERT_TRUE(hub.OnPurchaseSuperStore());
  // The remainders give products 0, 1, 2 and 0 again, at prices 1.5, 2.5, 3.5 and 4.5, so the
  // first product is added twice.
  for (int i = 0; i < 4; ++i) {
    auto item = std::make_shared<SuperStoreItems>();
    item->subCatId = i % 3;
    item->itemId = i % 3;
    item->rackId = -1;
    item->sellingPrice = 1.5f + static_cast<float>(i);
    hub.OnAddItem(item);
  }
  // Two racks in the hall, stocked from a carton each.
  for (int r = 0; r < 2; ++r) {
    // The racks stand three units apart, at x -27 and -30, and each carton starts one unit in
    // front of its rack and one above the floor.
    engine::GameObject* rackObject = engine::Instantiate("store_rack", {-27.0f - 3.0f * static_cast<float>(r), 0, -44}, {1, 0, 0, 0});
    auto* rack = rackObject->GetComponent<StoreRack>();
    // The rack needs a record of its own before the next line can mark it as placed right.
    rack->UpdateItemSavingData(std::make_shared<ItemSavingProps>());
    rack->itemsSavingProps->isPlacedRight = true;
    hub.OnNewRackPlaced(rack);
    // Rack 0 gets item 0 of subcategory 0 and rack 1 item 1 of subcategory 1, both among the
    // products added above.
    const ItemData& product = *GameManager::instance->GetItem(CategoryName::Products, r, r);
    auto* carton = engine::Instantiate(product.itemPrefab.name, {-27.0f - 3.0f * static_cast<float>(r), 1, -43}, {1, 0, 0, 0})
                       ->GetComponent<StoreItemDeliveryRack>();
    auto record = std::make_shared<ItemSavingProps>();
    // The carton's record starts with the product's full carton quantity, which is what
    // PlaceItemsInRack has to work with.
    record->itemCount = product.itemquantity;
    carton->UpdateItemSavingData(record);
    carton->PlaceItemsInRack(rack);
  }
  StepSeconds(6);
  hub.OpenSuperStore(true);
  // The front place in the queue is read anew on each try and may be empty, so the shopper is
  // tested before its status. If none arrives within the limit of 2400, the assertion ends the
  // test.
  ASSERT_TRUE(StepUntil([&] {
    auto& spot = hub.posCounters[0].CounterQueue[0].queCustomerRef;
    auto* shopper = spot ? spot->GetComponent<SuperStoreCustomer>() : nullptr;
    return shopper && shopper->customerStatus == CustomerStatus::AtCounter;
  }, 60 * 40));
  DismissLevelUp();
  MovePlayerTo({-24, 0, -37});
  Run("look-at SuperStoreInterior/Counter_0/Terminal\n");
  // Drawing starts after the long wait for a shopper, and renderer_ is used from here on.
  StartDrawing();
  const engine::Bitmap hall = renderer_->Capture();
  Keep(hall, "store_hall.png");
  MovePlayerTo({-25, 0, -38.5f});
  Run("look-at StoreRack\n");
  Keep(renderer_->Capture(), "store_racks.png");

  CashCounterManager& till = *hub.Till(0);
  DismissLevelUp();
  MovePlayerTo({-18.8f, 0, -40.8f});
  // The tap on the terminal takes the till, and the touch that follows handles the first product;
  // the next assertion confirms the player is at the counter.
  Run("tap SuperStoreInterior/Counter_0/Terminal\nwait 1.5\ntouch BeltItem_0\nframes 20\n");
  ASSERT_TRUE(hub.isAtSuperStoreCounter);
  const engine::Bitmap view = renderer_->Capture();
  Keep(view, "store_till.png");
  EXPECT_GT(Differing(hall, view), 1000) << "the till's camera shows the counter";
  // Every product still on the belt, by the name it carries (the shopper's list decides how many).
  const std::vector<engine::Ref<engine::GameObject>> onBelt = till.customerItemsList;
  // The loop walks a copy, because touching a product may change the till's own list. References
  // whose product is already gone are skipped.
  for (const auto& product : onBelt)
    if (product) Run("touch " + product->name + "\nframes 2\n");
  Run("wait 1\n");
  auto* shopper = hub.posCounters[0].CounterQueue[0].queCustomerRef->GetComponent<SuperStoreCustomer>();
  // The shopper pays by card if the card object is active, and in cash otherwise. This picks both
  // the objects to touch and the picture's name.
  const bool card = shopper->paymentCard->activeSelf();
  Keep(renderer_->Capture(), "store_till_payment.png");
  // The keys and notes just put something on the keypad or in the tray for the picture; the
  // amounts are not matched to the bill.
  Run(card ? "touch Shopper/Card\nframes 2\npress TillKey_1\npress TillKey_2\nframes 2\n"
           : "touch Shopper/Cash\nframes 2\npress TillNote_1\npress TillNote_0.25\nframes 30\n");
  Keep(renderer_->Capture(), card ? "store_till_card.png" : "store_till_cash.png");
}

}  // namespace
