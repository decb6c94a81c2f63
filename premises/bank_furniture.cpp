// BankFurniture: set-down by area, dropping, settling, rebuild and the shared pick-up steps.
#include "premises/bank_furniture.h"

#include "core/localized_words.h"
#include "bank/bank_manager.h"
#include "core/game_controller.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "premises/item_hands.h"
#include "premises/items_saving_manager.h"
#include "premises/trigger_area.h"
#include "ui/game_tutorial_manager.h"
#include "ui/hud_messages.h"

namespace game {

namespace {
// The kind of the area volume, or none (-1) for a volume without one.
int AreaKind(const engine::Collider* area) {
  // A null area also gives -1, so callers can pass the last trigger unchecked.
  const TriggerArea* trigger = area ? area->gameObject()->GetComponent<TriggerArea>() : nullptr;
  return trigger ? static_cast<int>(trigger->triggerAreaType) : -1;
}

// The area that decides a set-down: the last one touched, except that a storage room or trolley
// inside the bank's volume wins over the bank when the item arrived in both at once.
const engine::Collider* DecidingArea(const std::vector<engine::Ref<engine::Collider>>& touched,
                                     const engine::Collider* last) {
  // Anything but the bank is final, including no area. With storage room and bank both touched and
  // the bank last, the loop below picks the storage room.
  if (AreaKind(last) != static_cast<int>(AreaType::Bank)) return last;
  for (const auto& area : touched)
    if (AreaKind(area.get()) == static_cast<int>(AreaType::StorageRoom) ||
        AreaKind(area.get()) == static_cast<int>(AreaType::Trolley))
      return area.get();
  return last;
}

void SaveWorldPose(ItemSavingProps& record, const engine::Transform& t) {
  record.itemPosition = t.position();
  record.itemRotation = t.rotation();
}

void EmptyHand() {
  if (GameController::instance) GameController::instance->UpdateCurrentPickedItem(nullptr);
}
}  // namespace

std::string BankFurniture::TutorialIds() const {
  const auto& r = itemsSavingProps;
  // The saved record's ids take precedence over the component's own fields, here and in
  // NumericIds.
  const CategoryName category = r ? static_cast<CategoryName>(r->mainCatId) : mainCat;
  return std::string(CategoryFolderName(category)) + "_" + std::to_string(r ? r->subCatId : SubCatId) + "_" +
         std::to_string(r ? r->itemId : itemId);
}

std::string BankFurniture::NumericIds() const {
  const auto& r = itemsSavingProps;
  // Main category 2, subcategory 1 and item 5 give "2_1_5".
  return std::to_string(r ? r->mainCatId : static_cast<int>(mainCat)) + "_" +
         std::to_string(r ? r->subCatId : SubCatId) + "_" + std::to_string(r ? r->itemId : itemId);
}

bool BankFurniture::RidingTrolley() const {
  return GameController::instance && GameController::instance->IsMountedOnTrolley();
}

void BankFurniture::OnPlaceItemDynamically() {
  if (!isObjectInteracting || !canPlaceDynamically) return;
  if (!canPlaceObject) {
    ShowInstruction(kOccupiedMessage);
    return;
  }
  ResetDynamicItemColliders(true, true);
  gameObject()->layer = defaultLayer;
  // The pose is stored before the area is known; OnSpawnSavedItem uses it if isPlacedRight or
  // positionSaved is set.
  if (itemsSavingProps) SaveWorldPose(*itemsSavingProps, *transform());

  // Read before the switch, so an item already placed right is not rewarded, logged or registered
  // a second time.
  bool placedRight = IsPlacedRight();
  // Items that do not belong to the bank get no area and fall to the default case.
  const engine::Collider* area =
      objectRelatedTo == ObjectRelavance::Bank ? DecidingArea(areaTriggers, LastAreaTrigger()) : nullptr;
  switch (AreaKind(area)) {
    case static_cast<int>(AreaType::Bank):
      if (!placedRight) {
        RewardXps(0);
        LogEvent(PlacedEventPrefix() + NumericIds());
        EmptyHand();
        RegisterPlaced();
      }
      placedRight = true;
      if (itemsSavingProps) itemsSavingProps->isPlacedRight = true;
      break;
    case static_cast<int>(AreaType::Trolley):
      // Becoming a child of the trolley's volume makes the item move with it; the rest is the same
      // as for a storage room.
      transform()->SetParent(&area->gameObject()->transform(), true);
      [[fallthrough]];
    case static_cast<int>(AreaType::StorageRoom):
      // Set down for good: it stays where it stands and no longer follows the view.
      if (itemsSavingProps) itemsSavingProps->positionSaved = true;
      EmptyHand();
      break;
    default:
      break;  // stands where placed and stays the held item: the next drop throws it
  }
  if (HasPlacementTutorial()) ReportPlacementTutorial();
  OnEndPlacement();
  // Colliders are made solid for items placed right, including ones that were so before this
  // set-down.
  if (placedRight) StartRoutine(ResetRackBaseCollider());
}

void BankFurniture::ThrowPickedObjects() {
  // Runs ahead of the split below, so both kinds of drop get it; BankChairs uses it to have the
  // hub recheck its chairs.
  BeforeDrop();
  if (!canPlaceDynamically) return ItemPickandPlace::ThrowPickedObjects();
  PutInHandPoseAtOnce();
  SetChildColliders(false);
  StartRoutine(StartThrowRoutine(true));
  StartRoutine(ResetRackBaseCollider());
  // A drop in a storage room counts as stored: with positionSaved set, loading puts the item back
  // at this pose.
  if (AreaKind(DecidingArea(areaTriggers, LastAreaTrigger())) == static_cast<int>(AreaType::StorageRoom) &&
      itemsSavingProps) {
    SaveWorldPose(*itemsSavingProps, *transform());
    itemsSavingProps->positionSaved = true;
  }
  OnEndPlacement();
}

void BankFurniture::OnSpawnSavedItem() {
  // Items that cannot be placed dynamically get just the restored hook; their pose and colliders
  // are not touched here.
  if (!canPlaceDynamically) {
    if (itemsSavingProps) OnSavedRecordRestored();
    return;
  }
  SetDefaultValues();
  if (!itemsSavingProps) return;
  const ItemSavingProps& record = *itemsSavingProps;
  // A damaged pose stays where the loader put the item (near the items' spawn point).
  if ((record.isPlacedRight || record.positionSaved) && ItemsSavingManager::IsUsablePose(record))
    transform()->SetPositionAndRotation(record.itemPosition, glm::normalize(record.itemRotation));
  OnSavedRecordRestored();
  // An item that is merely stored, or was being moved when saved, has its pose back by now but is
  // not registered with the hub.
  if (!record.isPlacedRight) {
    ResetDynamicItemColliders(false, true);
    return;
  }
  // Uses the restored hook rather than RegisterPlaced, because the hub has separate calls for
  // saved and newly placed chairs.
  if (objectRelatedTo == ObjectRelavance::Bank) RegisterRestored();
  ResetDynamicItemColliders(true, true);
  StartRoutine(ResetRackBaseCollider());
}

// Puts off making the colliders solid for three frames after a set-down, drop or restore.
engine::Routine BankFurniture::ResetRackBaseCollider() {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  SettleColliders();
}

void BankFurniture::SettleColliders() {
  for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>(true)) c->isTrigger = false;
}

void BankFurniture::PickUpToMove() {
  if (canPlaceDynamically) {
    // Until it is set down again, a save keeps it at its last set-down pose rather than losing it.
    if (itemsSavingProps) {
      // Must come before isPlacedRight is cleared. An item placed right with positionSaved false
      // ends with the two flags swapped, so a load restores its pose without registering it.
      itemsSavingProps->positionSaved = itemsSavingProps->isPlacedRight || itemsSavingProps->positionSaved;
      itemsSavingProps->isPlacedRight = false;
    }
    OnStartItemPlacement();
  } else {
    SetObjectToCam();
  }
  if (GameController::instance) GameController::instance->UpdateCurrentPickedItem(gameObject());
  HideHoverLabel();
}

void BankFurniture::ReportPickTutorial() const {
  GameTutorialManager* tutorial = GameTutorialManager::instance;
  if (!tutorial) return;
  // Picking and placing share the "B1Place_" task but use different subtasks, "B1_" here and
  // "B1PlaceS_" in ReportPlacementTutorial.
  const std::string area = kTutorialArea, task = "B1Place_" + TutorialIds(), sub = "B1_" + TutorialIds();
  if (!tutorial->IsAreaTutorialComplete(area, task, &sub)) tutorial->OnSubTaskComplete(task, sub, &area);
}

void BankFurniture::ReportPlacementTutorial() const {
  GameTutorialManager* tutorial = GameTutorialManager::instance;
  if (!tutorial) return;
  const std::string area = kTutorialArea, task = "B1Place_" + TutorialIds(), sub = "B1PlaceS_" + TutorialIds();
  if (!tutorial->IsAreaTutorialComplete(area, task, &sub)) tutorial->SetSubTaskToComplete(area, &task, true);
}

namespace {
// Whether a visitor is in the bank, refreshed from the bank hub's visitor list.
bool VisitorsInBank() {
  BankManager* bank = BankManager::instance;
  if (!bank) return false;
  // Has to run before AllChairsInUse is read, as it refreshes that flag.
  bank->CheckAllChairsAreFree();
  return bank->AllChairsInUse;
}
}  // namespace

void BankFurniture::HoverAsSeating(bool groupInUse) {
  if (!HandsAreEmpty()) return;
  if (!IsPlacedRight()) return ShowPickHover(false);
  // An occupied seat in this group settles the answer without asking the hub; otherwise visitors
  // anywhere in the bank still block picking.
  if (!groupInUse && !VisitorsInBank()) return ShowPickHover(true);
  ShowInUseHover();
}

void BankFurniture::InteractAsSeating(bool groupInUse) {
  if (!HandsAreEmpty()) return;
  if (!IsPlacedRight()) {
    // An item not yet placed right cannot be picked up while riding the trolley; it also skips the
    // in-use check and unregistering.
    if (RidingTrolley()) return;
  } else if (groupInUse || VisitorsInBank()) {
    return ShowInstruction("Chair In Use");
  } else {
    // Done before PickUpToMove, so the hub drops the group before it leaves its place; setting it
    // down in the bank registers it again.
    UnregisterForMove();
  }
  PickUpToMove();
  ReportPickTutorial();
}

void BankFurniture::ShowPickHover(bool outline) {
  if (HudMessages* hud = HudMessages::instance) {
    hud->DisplayHoverObjectName(ComposeText("Tap To Pick {0}", {itemName}), true, HoverInstructionType::General);
    hud->OnChangeInteraction(0, true);
  }
  // The outline is independent of the HUD, so it is shown even when there is no HudMessages
  // instance.
  if (outline) SetItemOutline(gameObject(), true);
}

void BankFurniture::ShowInUseHover() {
  if (HudMessages* hud = HudMessages::instance)
    hud->DisplayHoverObjectName(ComposeText("In Use Can't Pick {0}", {itemName}), true, HoverInstructionType::General);
}

}  // namespace game
