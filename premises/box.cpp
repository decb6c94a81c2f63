// Box: hover, pick-up with its tutorial steps, free placement each frame, set-down, throwing and
// unpacking.
#include "premises/box.h"

#include "core/game_controller.h"
#include "core/game_events.h"
#include "core/player_data_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/physics/rigidbody.h"
#include "premises/box_click_panel.h"
#include "premises/box_manager.h"
#include "premises/i_runtime_spawn.h"
#include "premises/item_hands.h"
#include "premises/paint_brush_tool.h"
#include "premises/player_interaction.h"
#include "premises/tools_manager.h"
#include "premises/trigger_area.h"
#include "ui/game_tutorial_manager.h"
#include "ui/hud_counters.h"
#include "ui/hud_messages.h"
#include "ui/hud_shop.h"
#include "ui/hud_tools.h"

namespace game {
// A delivered box is taken up by OnInteract, moved by Update to the spot the placement rays find,
// and let go by OnPlaceItemDynamically or ThrowPickedObjects. canPlaceDynamically chooses this
// free placement over simply holding the box in front of the camera. PlaceOnSpot leaves its latest
// verdict in canPlaceObject, which the set-down then obeys. Opening starts in BoxManager, which
// asks CanDeliverContents and removes the box's saving record before it calls SpawnFurnitureItems;
// that call ends by destroying the box.
REGISTER_COMPONENT(Box);

namespace {
const std::string kTutorialArea = "Bank_Item";

// Returns the caller's fallback when there is no area or its object has no TriggerArea.
AreaType LastAreaType(const engine::Collider* area, AreaType otherwise) {
  const TriggerArea* trigger = area ? area->gameObject()->GetComponent<TriggerArea>() : nullptr;
  return trigger ? trigger->triggerAreaType : otherwise;
}
}  // namespace

void Box::ReadFields(engine::FieldReader& f) {
  ItemPickandPlace::ReadFields(f);
  f("boxItemImages", boxItemImages);
}

void Box::Start() {
  ItemPickandPlace::Start();
  SetItemOutline(gameObject(), false);
}

std::string Box::TutorialIds() const {
  return std::string(CategoryFolderName(static_cast<CategoryName>(itemData.mainCatID))) + "_" +
         std::to_string(itemData.subCatID) + "_" + std::to_string(itemData.itemID);
}

void Box::RefrenceBoxItemData(const ItemData& item) {
  itemData = item;
  // An item without a picture leaves the images with the texture they already had.
  for (const auto& image : boxItemImages)
    if (image && !item.itemSprite.empty()) image->material.texture = item.itemSprite;
  if (canPlaceDynamically) {
    SetDefaultValues();
    SetChildBoxColliders(true);
  }
  // OnAddBox ignores a box it already lists, so setting the item data again adds no second entry.
  if (BoxManager::instance) BoxManager::instance->OnAddBox(gameObject());
}

void Box::OnHoverItems() {
  if (HudMessages* hud = HudMessages::instance) {
    hud->DisplayHoverObjectName("Tap to Pick Box!", true, HoverInstructionType::General);
    hud->OnChangeInteraction(0, true);
  }
  SetItemOutline(gameObject(), true);
}

void Box::TurnOffOutline() { SetItemOutline(gameObject(), false); }

void Box::OnInteract() {
  GameController* game = GameController::instance;
  // The rest replaces the current picked item, so it runs only with empty hands and off the
  // trolley.
  if (!HandsAreEmpty() || (game && game->IsMountedOnTrolley())) {
    ShowInstruction(kAlreadyPicked);
    return;
  }
  if (canPlaceDynamically)
    OnStartItemPlacement();
  else
    SetObjectToCam();
  // Stops Update from refreshing the record as if the box were still riding the trolley.
  isAtTrolley = false;
  isPlayerInteractingBox = true;
  if (GameTutorialManager* tutorial = GameTutorialManager::instance) {
    tutorial->OnActionBtnPressed("Box_Interact");
    const std::string task = "B1BoxPick_" + TutorialIds();
    // For sub-category 2 and item 5 both names end in "_2_5". The step is completed only if it was
    // not already done.
    const std::string step = "B1Box_" + TutorialIds();
    if (!tutorial->IsAreaTutorialComplete(kTutorialArea, task, &step))
      tutorial->OnSubTaskComplete(task, step, &kTutorialArea);
  }
  BoxClickPanel::Show();
  if (game) game->UpdateCurrentPickedItem(gameObject());
  HideHoverLabel();
}

void Box::Update() {
  if (canPlaceDynamically && isObjectInteracting && PlayerInteraction::instance)
    PlaceOnSpot(PlayerInteraction::instance->GetItemPlacementColliders());
  HandleObjectPlacement();
  // A box on the trolley moves without being handled, so its saved position is refreshed each
  // frame until it is picked up again.
  if (isAtTrolley) UpdateItemSavingPosition();
}

void Box::PlaceOnSpot(const std::vector<PlacementRayHitData>& hits) {
  const PlacementRayHitData* spot = nullptr;
  // The first hit with a placeable tag wins, so the order of the hits decides between two
  // surfaces.
  for (const PlacementRayHitData& hit : hits)
    if (HasTag(placableTags, hit.hitCollider)) {
      spot = &hit;
      break;
    }
  // Valid means that no blocking collider is being touched. The placing buttons depend on the spot
  // alone, so they stay enabled over a blocked spot, and OnPlaceItemDynamically then answers with
  // the occupied message.
  const bool valid = invalidTriggeredColliders.empty();
  if (HudTools::instance) HudTools::instance->EnableDynamicPlacingBtns(spot != nullptr);
  canPlaceObject = spot && valid;
  if (!spot) {
    // Nothing to stand on: back in the hand until the rays find a spot again.
    invalidTriggeredColliders.clear();
    placableTriggerColliders.clear();
    PutInHandPoseAtOnce();
    SetMaterials(defaultMaterials);
    return;
  }
  transform()->SetParent(nullptr, true);
  SetOwnColliders(true, true);
  if (engine::Rigidbody* body = Body(false)) {
    // With gravity off and both velocities zeroed every frame, the box stays where the rays put it
    // instead of falling or drifting.
    body->isKinematic = false;
    body->useGravity = false;
    body->velocity = engine::Vec3(0);
    body->angularVelocity = engine::Vec3(0);
  }
  SetChildColliders(false);
  transform()->SetPosition(spot->hitPoint);
  transform()->localScale = engine::Vec3(normalScale);
  UpdateItemVisibility(valid);
  UpdatePreviewObjectRotation();
}

void Box::OnPlaceItemDynamically() {
  if (!canPlaceDynamically || !isObjectInteracting) return;
  // Uses the verdict of the last PlaceOnSpot. A refused set-down changes nothing, so the player
  // can go on looking for a spot.
  if (!canPlaceObject) {
    ShowInstruction(kOccupiedMessage);
    return;
  }
  ResetDynamicItemColliders(true, true);
  gameObject()->layer = defaultLayer;
  if (GameController::instance) GameController::instance->UpdateCurrentPickedItem(nullptr);
  isPlayerInteractingBox = false;
  if (itemsSavingProps) {
    itemsSavingProps->itemPosition = transform()->position();
    itemsSavingProps->itemRotation = transform()->rotation();
  }
  // With no area the fallback is Bank, so reaching the trolley branch proves that area is not
  // null.
  if (const engine::Collider* area = LastAreaTrigger(); LastAreaType(area, AreaType::Bank) == AreaType::Trolley) {
    transform()->SetParent(&area->gameObject()->transform(), true);
    isAtTrolley = true;  // riding on the trolley: the record follows it
  }
  BoxClickPanel::Hide();
  if (itemsSavingProps) itemsSavingProps->isPlacedRight = true;
  OnEndPlacement();
}

void Box::ThrowPickedObjects() {
  isPlayerInteractingBox = false;
  if (!canPlaceDynamically) return ItemPickandPlace::ThrowPickedObjects();
  PutInHandPoseAtOnce();
  StartRoutine(StartThrowRoutine(true));
  OnEndPlacement();
  BoxClickPanel::Hide();
  // Of the free-placed boxes, only one last in a storage room has its pose saved here. With no
  // area the fallback is Bank, and the record's pose is left alone.
  if (LastAreaType(LastAreaTrigger(), AreaType::Bank) == AreaType::StorageRoom && itemsSavingProps) {
    itemsSavingProps->positionSaved = true;
    itemsSavingProps->itemPosition = transform()->position();
    itemsSavingProps->itemRotation = transform()->rotation();
  }
}

// Ask this before SpawnFurnitureItems, which uses up the box even when nothing comes out of it.
bool Box::CanDeliverContents() const {
  return itemData.IsPaint() ? PaintBrushTool::InToolHolder() != nullptr : static_cast<bool>(itemData.itemPrefab);
}

void Box::SpawnFurnitureItems() {
  GameController* game = GameController::instance;
  // Clears the box from the player's hand first, so that the hand does not go on naming an object
  // about to be destroyed.
  if (game) game->UpdateCurrentPickedItem(nullptr);
  BoxClickPanel::Hide();
  if (itemData.IsPaint()) {
    if (HudShop* ui = HudShop::instance) ui->LoadPaintIntoBrush(itemData);
    // Half the price, cut to a whole number: a price of 75 gives 37 XP. The player's data and the
    // on-screen counter are each told.
    const int xp = itemData.itemPrice / 2;
    if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateXP(xp);
    if (HudCounters::instance) HudCounters::instance->UpdateXP(xp);
  } else if (engine::GameObject* object =
                 itemData.itemPrefab ? engine::Instantiate(itemData.itemPrefab.name, transform()->position(),
                                                           transform()->rotation())
                                     : nullptr) {
    object->SetActive(true);
    if (auto* item = object->GetComponent<ItemPickandPlace>()) {
      item->itemName = itemData.itemName;
      // The unpacked item starts a saving record of its own here; the box's record has already
      // been removed by BoxManager.
      item->RecordNewPurchase(itemData);
    }
    if (auto* spawn = object->GetComponent<IRuntimeSpawn>()) spawn->OnNewSpawnItem();
    if (GameTutorialManager* tutorial = GameTutorialManager::instance) {
      const std::string pickTask = "B1BoxPick_" + TutorialIds();
      const std::string openStep = "B1Open_" + TutorialIds();
      const std::string placeTask = "B1Place_" + TutorialIds();
      const std::string placeStep = "B1_" + TutorialIds();
      // Runs only while the opening step is outstanding. Taking the item out also counts as
      // picking it up, so the "B1_" step of its placing task is completed too, unless it was done
      // before.
      if (!tutorial->IsAreaTutorialComplete(kTutorialArea, pickTask, &openStep)) {
        if (!tutorial->IsAreaTutorialComplete(kTutorialArea, placeTask, &placeStep))
          tutorial->OnSubTaskComplete(placeTask, placeStep, &kTutorialArea);
        tutorial->SetSubTaskToComplete(kTutorialArea, &pickTask, true);
      }
    }
  }
  // Kept last because both branches read itemData, and the furniture branch also needs the box's
  // transform.
  engine::Destroy(gameObject());
}

}  // namespace game
