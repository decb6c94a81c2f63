// PlayerVechicle: a locked vehicle asks the HUD for its offer; an unlocked one mounts on tap.
#include "premises/player_vechicle.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/graphics/outline.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "premises/item_pickand_place.h"
#include "premises/playervehicle_interaction.h"
#include "services/monetization_manager.h"
#include "ui/hud_messages.h"
#include "ui/hud_vehicles.h"

namespace game {
// Offers a vehicle in one of two states. While locked, hovering or tapping asks the HUD for the ad
// offer, and each success counts towards the required number; reaching it mounts the player. Once
// unlocked, a tap mounts directly. While the player is riding, both hover and tap are ignored.
REGISTER_COMPONENT(PlayerVechicle);

namespace {
constexpr float kOutlineDelay = 0.5f;

PlayervehicleInteraction* Rider() { return PlayervehicleInteraction::instance; }
// With no rider instance the player counts as not riding, so hover and tap still work.
bool PlayerRides() { return Rider() && Rider()->IsRiding(); }
}  // namespace

void PlayerVechicle::ReadFields(engine::FieldReader& f) {
  f("vechicleType", vechicleType)("vehicleName", vehicleName)("vehicleSpeed", vehicleSpeed);
  f("acquireTime", acquireTime)("spawnedIndex", spawnedIndex)("requiredRVToUnlocked", requiredRVToUnlocked);
  f("itemsContainer", itemsContainer)("itemsThrowPoint", itemsThrowPoint)("totalAdsText", totalAdsText)("icon", icon);
}

void PlayerVechicle::Start() {
  updateUI();
  Invoke([this] { EnableOutline(); }, kOutlineDelay);
}

void PlayerVechicle::AskForOffer() {
  // The callbacks hold a Ref and test it, because the answer may come after the vehicle is
  // destroyed. The last argument is what remains: 3 required and 1 watched gives 2.
  if (HudVehicles* hud = HudVehicles::instance)
    hud->EnableMonetizationRVPanel(vehicleName, icon, static_cast<int>(vechicleType), acquireTime, requiredRVToUnlocked,
                                   [self = engine::Ref<PlayerVechicle>(this)] { if (self) self->OnSuccessRV(); },
                                   [self = engine::Ref<PlayerVechicle>(this)] { if (self) self->OnFailureRV(); },
                                   requiredRVToUnlocked - totalRVWatched);
}

void PlayerVechicle::OnHoverItems() {
  if (PlayerRides()) return;
  // PlayerInteraction repeats the hover call each frame, so the offer is requested again for as
  // long as a locked vehicle is aimed at.
  if (!IsUnlocked()) return AskForOffer();
  if (HudMessages* hud = HudMessages::instance) {
    hud->DisplayHoverObjectName(vehicleName, true, HoverInstructionType::General);
    hud->OnChangeInteraction(0, true);
  }
}

void PlayerVechicle::OnInteract() {
  if (PlayerRides()) return;
  if (!IsUnlocked()) return AskForOffer();
  if (Rider()) Rider()->EnterVechicleAgain(vehicleSpeed, vechicleType, spawnedIndex, this);
  if (vechicleType == VechicleType::HoverBoard && MonetizationManager::instance)
    MonetizationManager::instance->DisableAllVehicle();
}

// Called when the crosshair leaves; what it closes is the offer panel, and the vehicle's outline
// component is not touched.
void PlayerVechicle::TurnOffOutline() {
  if (HudVehicles* hud = HudVehicles::instance) hud->ShowHoverbaordRVPanel(false);
}

void PlayerVechicle::OnSuccessRV() {
  totalRVWatched += 1;
  // Equality makes the unlock happen once, on the success that completes the count: with 3
  // required, the third one mounts the player and the first two only lower the number shown.
  if (totalRVWatched == requiredRVToUnlocked) {
    if (vechicleType == VechicleType::HoverBoard) {
      if (MonetizationManager* rewards = MonetizationManager::instance) {
        rewards->DisableAllVehicle();
        rewards->totalHoverBoardsAdsWatched += 1;
      }
      gameObject()->SetActive(false);
    }
    if (Rider()) Rider()->EnterVechicle(vehicleSpeed, vechicleType, acquireTime, spawnedIndex, this);
  }
  // Refreshed after every success, so the label follows the new count whether or not it unlocked
  // the vehicle.
  updateUI();
}

void PlayerVechicle::OnFailureRV() {}

void PlayerVechicle::updateUI() {
  if (totalAdsText) totalAdsText->text = std::to_string(requiredRVToUnlocked - totalRVWatched);
}

void PlayerVechicle::EnableOutline() {
  if (auto* outline = gameObject()->GetComponent<engine::Outline>()) outline->SetEnabled(true);
}

// Walks the direct children of the container as items, but switches the colliders throughout each
// item's hierarchy. An item without ItemPickandPlace still has its colliders switched.
void PlayerVechicle::EnableContainerItemColliders(bool enable) {
  if (!itemsContainer) return;
  for (engine::Transform* child : itemsContainer->transform().children()) {
    engine::GameObject* item = child->gameObject();
    if (enable)
      if (auto* placed = item->GetComponent<ItemPickandPlace>()) placed->UpdateItemSavingPosition();
    for (auto* collider : item->GetComponentsInChildren<engine::Collider>(true)) collider->SetEnabled(enable);
  }
}

}  // namespace game
