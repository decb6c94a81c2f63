// The shop's purchases: buying the cart for box delivery and buying one item straight into the hand.
#include <climits>

#include "core/game_controller.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "premises/box_manager.h"
#include "premises/i_runtime_spawn.h"
#include "premises/item_pickand_place.h"
#include "premises/paint_brush_tool.h"
#include "premises/tools_manager.h"
#include "services/ads_mediation_manager.h"
#include "ui/cart_item_values.h"
#include "ui/hud_shop.h"
#include "ui/ui_controller.h"

namespace game {

namespace {
// Sells shop goods in two ways: the whole cart goes to the box manager as one order, while a
// single item is built, or loaded into the paint brush, at once. Both ways check the player's cash
// first and then whether the goods can arrive, and deduct money only after that. A deduction is
// made twice over, once in the player's record and once on the HUD, with the same amount. The
// cart's rows and totalBill are shared with the rest of the shop, so they are read before the cart
// is cleared.
constexpr const char* kPaintBrush = "Paint Brush";

// Joins the three ids with underscores for event names and logs: category 1, sub-category 4, item
// 12 gives "1_4_12". The separator keeps ids such as 1, 12 and 11, 2 apart.
std::string ItemIds(const ItemData& item) {
  return std::to_string(item.mainCatID) + "_" + std::to_string(item.subCatID) + "_" + std::to_string(item.itemID);
}
}  // namespace

// The ads timer is reset only when an interstitial can be shown, while the request itself goes out
// either way.
void HudShop::RequestInterstitial() {
  AdsMediationManager* ads = AdsMediationManager::instance;
  if (!ads) return;
  if (ads->CanShowInterstitial() && GameController::instance) GameController::instance->ResetAdsTimer();
  ads->ShowInterstitial();
}

void HudShop::OnPressBuyItems() {
  if (totalBill <= 0) return;
  RequestInterstitial();
  const PlayerData* player = CurrentPlayer();
  // A missing player record counts as too little cash. Cash equal to the total is enough: 500
  // against a bill of 500 passes.
  if (!player || player->playerCash < totalBill) {
    LogEvent("NoCashForCart");
    hub.messages.notEnoughCashPanel.SetShown(true);
    return;
  }
  if (!boxmanager) {
    // Nothing could bring the order, so nothing is paid for it.
    engine::log::Error("The shop has no box deliveries; the order is not placed");
    return;
  }
  hub.officeComputer.pcClickPanel.SetShown(false);
  hub.DisplayInstructions("Items Will Be Delivered Shortly!");
  std::vector<BoxDataToSpawn> order;
  if (parentItemUnitPriceBar)
    for (engine::Transform* row : parentItemUnitPriceBar->transform()->children()) {
      engine::GameObject* object = row->gameObject();
      auto* values = object->GetComponent<CartItemValues>();
      // A row on its way to being destroyed can still be listed as a child, so pending and hidden
      // rows are left out of the order.
      if (!values || object->IsDestroyPending() || !object->activeSelf()) continue;
      order.push_back(BoxDataToSpawn{values->itemData, values->itemCount});
      LogEvent("ItemBuy_" + ItemIds(values->itemData));
    }
  boxmanager->StartSpawnBoxes(order);
  const int total = totalBill;
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(-total);
  hub.UpdateCurrency(-total);
  hub.DisplayInstructions("Order Placed!");
  LogEvent("CartItemOrdered");
  // Clearing comes last because the order was read from the rows and the price from totalBill.
  OnPressRemoveAllItems();
}

void HudShop::OnPurchaseItem(const ItemData& item) {
  const PlayerData* player = CurrentPlayer();
  if (!player || player->playerCash < item.itemPrice) {
    LogEvent("NoCashSinglePur");
    hub.messages.notEnoughCashPanel.SetShown(true);
    return;
  }
  GameController* game = GameController::instance;
  if (!game) return;
  // Refused before the hands are emptied or anything is paid: nothing could arrive.
  if (!item.IsPaint() && !CanBuildBoughtItem(item)) {
    hub.DisplayInstructions("Item Not Available!");
    return;
  }
  // The hands must be empty before the new item arrives, so a held object is thrown and a picked
  // tool put away. If an object is still held after that, the purchase stops with nothing paid.
  if (engine::GameObject* held = game->currentPicketItem.get())
    if (auto* pick = held->GetComponent<ItemPickandPlace>()) pick->ThrowPickedObjects();
  if (game->currentPickedTool) hub.OnPressDeactivateAllToolsButton();
  if (game->currentPicketItem) return;
  // Both branches return early when nothing was delivered, so the payment below is reached only
  // after a success.
  if (item.IsPaint()) {
    if (!LoadPaintIntoBrush(item)) return;
  } else if (!SpawnBoughtItem(item)) {
    return;
  }
  RequestInterstitial();
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(-item.itemPrice);
  hub.UpdateCurrency(-item.itemPrice);
  LogEvent("ItemInHand_" + ItemIds(item));
}

// Selects the brush through the tool button's handler, then reads the current tool back to learn
// whether that worked. The handler refuses while an item is held, so the caller empties the hands
// first. The caller must also have checked that GameController exists.
bool HudShop::LoadPaintIntoBrush(const ItemData& item) {
  // The brush is checked before anything is paid: paint it cannot take is not sold.
  GameController* game = GameController::instance;
  if (!PaintBrushTool::InToolHolder()) {
    hub.DisplayInstructions("Paint Brush Not Available!");
    return false;
  }
  hub.OnClickToolsButton(kPaintBrush);
  engine::GameObject* tool = game->currentPickedTool.get();
  auto* paint = tool ? tool->GetComponent<PaintBrushTool>() : nullptr;
  if (!paint) return false;
  paint->SetPaintProperties(item.PaintMaterial, item.itemquantity, item.mainCatID, item.subCatID, item.itemID);
  hub.SetPaintCountContainer(paint->paintCount);
  return true;
}

bool HudShop::CanBuildBoughtItem(const ItemData& item) {
  if (item.itemPrefab && engine::Engine::Get().templates().Exists(item.itemPrefab.name)) return true;
  engine::log::Error("Bought item {} has no template to build; it is not sold", ItemIds(item));
  return false;
}

// A null object returns false, so the caller takes no money. The purchase is recorded on the item
// before its spawn hook runs, and an object without either component still counts as delivered.
bool HudShop::SpawnBoughtItem(const ItemData& item) {
  engine::GameObject* object = engine::Instantiate(item.itemPrefab.name);
  if (!object) return false;
  if (auto* pick = object->GetComponent<ItemPickandPlace>()) pick->RecordNewPurchase(item);
  if (auto* spawn = object->GetComponent<IRuntimeSpawn>()) spawn->OnNewSpawnItem();
  return true;
}

}  // namespace game
