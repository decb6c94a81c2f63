// ItemPickandPlace: transitions close a fraction of the remaining distance each frame and snap when
// their counter passes 1; free placement follows the placement rays and the trigger contacts.
#include "premises/item_pickand_place.h"

#include <algorithm>

#include "core/game_controller.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "core/sound_controller.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "premises/box_click_panel.h"
#include "premises/items_saving_manager.h"
#include "premises/player_controller.h"
#include "premises/player_interaction.h"
#include "ui/hud_counters.h"
#include "ui/hud_messages.h"
#include "ui/hud_tools.h"

namespace game {

using engine::Collider;
using engine::Quat;
using engine::Vec3;

namespace {
// Moves an item between world, hand and marker as a small state machine. Calls such as
// SetObjectToCam, OnItemRightPlaced and ThrowPickedObjects set the targets and itemCondition;
// Update then advances the matching transition until FinishTransition sets it back to ready. Free
// placement runs beside this while isObjectInteracting is set: ray hits position the preview, and
// trigger contacts help decide whether it may be set down. Both paths share the carried-item
// reference in GameController, the item's colliders and body, and its saving record.
// SetDefaultValues has to run before code that restores the layer or materials.
constexpr float kPlaceBlendRate = 2;   // per second: picking and placing
constexpr float kThrowBlendRate = 50;  // per second: the scale change of a throw
constexpr float kThrowForce = 100;
constexpr const char* kPickSound = "sounds/item_pick.wav";
constexpr const char* kThrowSound = "sounds/item_throw.wav";


template <class T>
bool Contains(const std::vector<engine::Ref<T>>& list, const T* item) {
  return std::any_of(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.get() == item; });
}

template <class T>
void Remove(std::vector<engine::Ref<T>>& list, const T* item) {
  std::erase_if(list, [&](const engine::Ref<T>& r) { return r.get() == item; });
}

Vec3 Uniform(float s) { return {s, s, s}; }

void SetInteractIcon(int index) {
  if (HudMessages* hud = HudMessages::instance) hud->OnChangeInteraction(index, true);
}
}  // namespace

void ItemPickandPlace::ReadFields(engine::FieldReader& f) {
  f("mainCat", mainCat)("SubCatId", SubCatId)("itemId", itemId)("itemName", itemName);
  f("indicator", indicator)("currentIndicator", currentIndicator);
  f("pickedPosition", pickedPosition)("pickedAngle", pickedAngle)("camChildScale", camChildScale);
  f("throwForceMul", throwForceMul)("normalScale", normalScale)("canPlaceDynamically", canPlaceDynamically);
  f("objectRelatedTo", objectRelatedTo)("rotationAxis", rotationAxis)("initialplayerDistance", initialplayerDistance);
  f("validTags", validTags)("placableTags", placableTags)("ignoredTags", ignoredTags);
  f("areaId", areaId)("saveInitialParent", saveInitialParent);
  // The axis later serves as an index into a three-component vector, so an authored number such as
  // 5 is replaced by Y here.
  if (const int axis = static_cast<int>(rotationAxis); axis < 0 || axis > 2) {
    engine::log::Warning("'{}': rotationAxis {} is not 0, 1 or 2; turning about Y", gameObject()->name, axis);
    rotationAxis = ObjectRotationAxis::Y;
  }
  // Every carried thing sounds alike unless its data names other clips (or "" for none).
  if (!itemPickSound) itemPickSound = engine::AudioClip::Load(kPickSound);
  if (!itemThrowSound) itemThrowSound = engine::AudioClip::Load(kThrowSound);
  engine::AudioClip::Read(f, "itemPickSound", itemPickSound);
  engine::AudioClip::Read(f, "itemThrowSound", itemThrowSound);
}

// Remembers the parent the item starts under so that ThrowPickedObjects can put it back there. A
// null defaultParent makes the throw leave the item without a parent.
void ItemPickandPlace::Start() {
  if (!saveInitialParent) return;
  engine::Transform* parent = transform()->parent();
  defaultParent = parent ? parent->gameObject() : nullptr;
}

void ItemPickandPlace::Update() {
  if (canPlaceDynamically && isObjectInteracting && PlayerInteraction::instance)
    RepositionObject(PlayerInteraction::instance->GetItemPlacementColliders());
  // Comes after the ray-driven move, so the fall check already sees the preview's position for
  // this frame.
  HandleObjectPlacement();
}

// --- transitions ---

void ItemPickandPlace::HandleObjectPlacement() {
  // A held item gets the wall check and a loose one the fall check. Both run before the transition
  // step, so a pose written by that step is examined on the next frame.
  if (IsInHand()) {
    if (!isObjectInteracting) KeepHandPoseOutOfWalls();
  } else if (const uint64_t stamp = transform()->ChangeStamp(); stamp != fallCheckedStamp_) {
    // Only a pose that moved (by itself or with a parent) can have fallen.
    fallCheckedStamp_ = stamp;
    if (transform()->position().y < kBelowWorldY) ReturnToSpawnPoint();
  }
  if (itemCondition == ItemState::ready) return;
  const float dt = engine::GameTime().deltaTime();
  switch (itemCondition) {
    case ItemState::picking: return StepLocalTransition(dt);
    case ItemState::placing: return StepWorldTransition(dt);
    case ItemState::throwing: return StepThrowTransition(dt);
    case ItemState::ready: return;
  }
}

// Blends in local space because the picked pose is relative to the hand, which lets the item close
// in while the player walks. From a counter of 0 with dt 0.25, the factors are 0, 0.5 and 1: after
// the second frame the counter is exactly 1, which is not yet past it, so the third frame snaps
// and finishes.
void ItemPickandPlace::StepLocalTransition(float dt) {
  engine::Transform& t = *transform();
  const float k = std::clamp(lerpTransition, 0.0f, 1.0f);
  t.localPosition += (targetPosition - t.localPosition) * k;
  t.localRotation = glm::slerp(t.localRotation.get(), targetRotation, k);
  t.localScale += (targetScale - t.localScale) * k;
  lerpTransition += kPlaceBlendRate * dt;
  if (lerpTransition <= 1) return;
  t.localPosition = targetPosition;
  t.localRotation = targetRotation;
  t.localScale = targetScale;
  FinishTransition();
}

// Position and rotation are blended in world space, but the scale is written as a local one.
// targetScale comes from the marker's lossyScale, and the two agree only while the item has no
// parent, which is why PlaceItem detaches it first.
void ItemPickandPlace::StepWorldTransition(float dt) {
  engine::Transform& t = *transform();
  const float k = std::clamp(lerpTransition, 0.0f, 1.0f);
  t.SetPositionAndRotation(t.position() + (targetPosition - t.position()) * k,
                           glm::slerp(t.rotation(), targetRotation, k));
  t.localScale += (targetScale - t.localScale) * k;
  lerpTransition += kPlaceBlendRate * dt;
  if (lerpTransition <= 1) return;
  t.SetPositionAndRotation(targetPosition, targetRotation);
  t.localScale = targetScale;
  FinishTransition();
}

// Blends only the scale, since the body's physics carries the position and rotation. At 60 frames
// a second the counter grows by about 0.83 a frame, so the second step passes 1 and ends the
// state.
void ItemPickandPlace::StepThrowTransition(float dt) {
  engine::Transform& t = *transform();
  t.localScale += (targetScale - t.localScale) * std::clamp(lerpTransition, 0.0f, 1.0f);
  lerpTransition += kThrowBlendRate * dt;
  if (lerpTransition <= 1) return;
  t.localScale = targetScale;
  // OnStartItemPlacement may have moved the item to kIgnoreRaycast, and a throw out of free
  // placement gets its normal layer back here.
  gameObject()->layer = defaultLayer;
  SavePose();
  FinishTransition();
}

void ItemPickandPlace::FinishTransition() {
  itemCondition = ItemState::ready;
  lerpTransition = 0;
  if (!onCompleteLerpAction) return;
  // The callback is moved out and the member cleared before the call, with the state already
  // ready. It can therefore start another transition and store a new callback without either being
  // wiped afterwards.
  auto action = std::move(onCompleteLerpAction);
  onCompleteLerpAction = nullptr;
  action();
}

// --- keeping the item inside the world ---

bool ItemPickandPlace::IsInHand() const {
  const engine::Transform* parent = transform()->parent();
  if (!parent) return false;
  const GameController* game = GameController::instance;
  const engine::GameObject* holder = parent->gameObject();
  return game && game->parentOFPickedObj == holder;
}

void ItemPickandPlace::PullInFrontOfSurfaces() {
  const PlayerInteraction* view = PlayerInteraction::instance;
  if (!view) return;
  const Vec3 eye = view->transform()->position();
  const Vec3 toItem = transform()->position() - eye;
  const float reach = glm::length(toItem);
  // An item practically at the eye gives no usable direction to divide out. The negated comparison
  // also returns when the length is NaN, which a plain less-or-equal test would let through.
  if (!(reach > 1e-4f)) return;
  const Vec3 direction = toItem / reach;
  engine::RaycastHit hit;
  // The ray runs past the item by the clearance, so a surface just behind it counts too. A hit is
  // thus at most reach plus clearance away, and taking the clearance off again can only bring the
  // item nearer the eye, never push it out.
  if (!engine::Physics::Raycast(eye, direction, hit, reach + kSurfaceClearance, view->placingLayer)) return;
  transform()->SetPosition(eye + direction * std::max(0.0f, hit.distance - kSurfaceClearance));
}

void ItemPickandPlace::KeepHandPoseOutOfWalls() {
  // Settled in the hand, the item goes back to its pose each frame so it returns once the wall is gone.
  if (itemCondition == ItemState::ready) transform()->localPosition = targetPosition;
  // Applies during picking as well, where the following local step blends on from the pulled-in
  // position.
  PullInFrontOfSurfaces();
}

void ItemPickandPlace::ReturnToSpawnPoint() {
  // Only after a fall, so the name lookup never runs per frame.
  const engine::GameObject* point = engine::Engine::Get().Find(kItemSpawnPointName);
  const Vec3 at = point ? point->transform().position() + Vec3(0, 1, 0) : FallbackSpawnPoint();
  const Vec3 from = transform()->position();
  engine::log::Warning("'{}' fell out of the world at ({:.1f}, {:.1f}, {:.1f}); returned to ({:.1f}, {:.1f}, {:.1f})",
                       gameObject()->name, from.x, from.y, from.z, at.x, at.y, at.z);
  transform()->SetPosition(at);
  // Without this reset the speed gathered in the fall would carry on from the new position.
  if (engine::Rigidbody* body = Body(false)) {
    body->velocity = Vec3(0);
    body->angularVelocity = Vec3(0);
  }
  // Overwrites the recorded pose, so the save does not keep the place the item fell to.
  SavePose();
}

// --- colliders, body, materials ---

std::vector<Collider*> ItemPickandPlace::OwnColliders() const { return gameObject()->GetComponents<Collider>(); }

// The trigger flag is written before the switch, so a collider being turned on already has its new
// role.
void ItemPickandPlace::SetOwnColliders(bool enabled, bool trigger) {
  for (Collider* c : OwnColliders()) {
    c->isTrigger = trigger;
    c->SetEnabled(enabled);
  }
}

// Reaches direct children only and one box on each, whereas SetChildColliders switches all
// colliders found on them.
void ItemPickandPlace::SetChildBoxColliders(bool enabled) {
  for (engine::Transform* child : transform()->children())
    if (auto* box = child->gameObject()->GetComponent<engine::BoxCollider>()) box->SetEnabled(enabled);
}

void ItemPickandPlace::SetChildColliders(bool enabled) {
  for (engine::Transform* child : transform()->children())
    for (Collider* c : child->gameObject()->GetComponents<Collider>()) c->SetEnabled(enabled);
}

// Pairs renderers and materials by index and stops at the shorter list: three renderers with two
// materials leave the third as it was, and an empty list changes nothing. The order has to match
// the one SetDefaultValues stored.
void ItemPickandPlace::SetMaterials(const std::vector<engine::Material>& materials) {
  const auto renderers = gameObject()->GetComponents<engine::MeshRenderer>();
  for (size_t i = 0; i < renderers.size() && i < materials.size(); ++i) renderers[i]->material = materials[i];
}

engine::Rigidbody* ItemPickandPlace::Body(bool createIfMissing) {
  auto* body = gameObject()->GetComponent<engine::Rigidbody>();
  if (!body && createIfMissing) body = gameObject()->AddComponent<engine::Rigidbody>();
  return body;
}

// Throws along the player's facing, because the item's own forward depends on how it is held; that
// is used only when there is no player. A throwForceMul of 1.5 gives a force of 150.
void ItemPickandPlace::AddThrowForce(engine::Rigidbody& body) {
  const PlayerController* player = PlayerController::instance;
  const Vec3 forward = player ? player->transform()->forward() : transform()->forward();
  body.AddForce(forward * kThrowForce * throwForceMul);
}

// Swaps materials and hides nothing: the invalid set marks a preview that cannot be put down here.
void ItemPickandPlace::UpdateItemVisibility(bool canBePlaced) {
  SetMaterials(canBePlaced ? defaultMaterials : invalidPlacerMaterials);
}

// Ends the trigger mode of a preview. With isPlacedRight the body turns kinematic and stays where
// it was put; without it, gravity and forces take over, as StartThrowRoutine needs.
void ItemPickandPlace::ResetDynamicItemColliders(bool isPlacedRight, bool enableChildColliders) {
  SetOwnColliders(true, false);
  if (engine::Rigidbody* body = Body(false)) {
    body->isKinematic = isPlacedRight;
    body->useGravity = true;
  }
  if (enableChildColliders) SetChildColliders(true);
  SetMaterials(defaultMaterials);
}

// Call it while the item wears its normal look and layer. During a preview it would store the
// invalid material and kIgnoreRaycast as the defaults to return to.
void ItemPickandPlace::SetDefaultValues() {
  defaultLayer = gameObject()->layer;
  defaultMaterials.clear();
  for (auto* renderer : gameObject()->GetComponents<engine::MeshRenderer>()) defaultMaterials.push_back(renderer->material);
  objectRotation = transform()->rotation();
  invalidTriggeredColliders.clear();
  placableTriggerColliders.clear();
  areaTriggers.clear();
  const engine::Material invalid = GameController::instance ? GameController::instance->invalidPlacerMaterial
                                                            : engine::Material{};
  // One copy per stored material, so SetMaterials covers the same renderers in either look.
  invalidPlacerMaterials.assign(defaultMaterials.size(), invalid);
  SetChildBoxColliders(false);
}

// --- carry ---

void ItemPickandPlace::AttachToHand() {
  GameController* game = GameController::instance;
  engine::GameObject* hand = game ? game->parentOFPickedObj.get() : nullptr;
  transform()->SetParent(hand ? &hand->transform() : nullptr, true);
  SetChildBoxColliders(false);
  for (Collider* c : OwnColliders()) c->SetEnabled(false);
  if (engine::Rigidbody* body = Body(false)) body->isKinematic = true;
}

void ItemPickandPlace::SetObjectToCam() {
  gameObject()->SetActive(true);
  AttachToHand();
  itemCondition = ItemState::picking;
  // These targets are local to the hand, matching StepLocalTransition, which handles the picking
  // state.
  targetPosition = pickedPosition;
  targetRotation = engine::EulerDegrees(pickedAngle);
  targetScale = Uniform(camChildScale);
  SetInteractIcon(1);
  PlaySound(itemPickSound);
}

void ItemPickandPlace::PutInHandPoseAtOnce() {
  AttachToHand();
  transform()->localPosition = pickedPosition;
  transform()->localRotation = engine::EulerDegrees(pickedAngle);
  transform()->localScale = Uniform(camChildScale);
}

void ItemPickandPlace::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
  if (clip) SoundController::Play(clip);
}

// --- free placement ---

void ItemPickandPlace::OnStartItemPlacement() {
  isObjectInteracting = true;
  transform()->SetParent(nullptr, true);
  // As triggers the colliders report overlaps instead of pushing things away. With gravity off and
  // the velocities zeroed below, the preview neither falls nor drifts between repositionings.
  SetOwnColliders(true, true);
  if (engine::Rigidbody* body = Body(false)) {
    body->isKinematic = false;
    body->useGravity = false;
    body->velocity = Vec3(0);
    body->angularVelocity = Vec3(0);
  }
  SetChildColliders(false);
  // Contacts left from an earlier placement would otherwise block or allow this one.
  invalidTriggeredColliders.clear();
  placableTriggerColliders.clear();
  SetInteractIcon(0);
  gameObject()->layer = engine::Layers::kIgnoreRaycast;
  UpdatePreviewObjectRotation();
  if (HudTools::instance) HudTools::instance->EnableDynamicPlacingBtns(true);
}

void ItemPickandPlace::OnEndPlacement() {
  isObjectInteracting = false;
  if (HudTools::instance) HudTools::instance->EnableDynamicPlacingBtns(false);
}

bool ItemPickandPlace::HasTag(const std::vector<std::string>& tags, const Collider* c) {
  return c && std::find(tags.begin(), tags.end(), c->gameObject()->tag) != tags.end();
}

// The first hit with a placable tag wins even if a merely valid one precedes it in the list. A
// valid surface only positions the preview, and with neither it floats initialplayerDistance ahead
// of the view; in both cases placing is refused.
void ItemPickandPlace::RepositionObject(const std::vector<PlacementRayHitData>& hits) {
  const PlacementRayHitData* valid = nullptr;
  for (const PlacementRayHitData& hit : hits) {
    if (HasTag(placableTags, hit.hitCollider)) {
      transform()->SetPosition(hit.hitPoint);
      canPlaceObject = invalidTriggeredColliders.empty();
      UpdateItemVisibility(canPlaceObject);
      return;
    }
    if (!valid && HasTag(validTags, hit.hitCollider)) valid = &hit;
  }
  if (valid) {
    transform()->SetPosition(valid->hitPoint);
  } else if (PlayerInteraction* view = PlayerInteraction::instance) {
    const engine::Transform& eye = *view->transform();
    transform()->SetPosition(eye.position() + eye.forward() * initialplayerDistance);
  }
  canPlaceObject = false;
  UpdateItemVisibility(false);
}

void ItemPickandPlace::UpdateItemRotation(int direction) {
  if (!canPlaceDynamically || !isObjectInteracting) return;
  currentRotation += static_cast<float>(direction) * kRotationStep;
  UpdatePreviewObjectRotation();
}

// Builds the whole rotation from one angle, so the other two axes become zero and any tilt from
// the hand is dropped.
void ItemPickandPlace::UpdatePreviewObjectRotation() {
  Vec3 euler(0);
  euler[std::clamp(static_cast<int>(rotationAxis), 0, 2)] = currentRotation;  // also when set from code
  transform()->SetEulerAngles(euler);
}

void ItemPickandPlace::OnPlaceItemDynamically() {
  if (!isObjectInteracting || !canPlaceDynamically) return;
  // A refusal only shows the message; the preview stays active and can be moved on.
  if (!canPlaceObject) {
    ShowInstruction(kOccupiedMessage);
    return;
  }
  ResetDynamicItemColliders(true, true);
  gameObject()->layer = defaultLayer;
  if (GameController::instance) GameController::instance->currentPicketItem = nullptr;
  SavePose();
  if (!areaTriggers.empty() && objectRelatedTo == ObjectRelavance::SuperStore) RewardXps(0);
  if (itemsSavingProps) {
    itemsSavingProps->isPlacedRight = true;
    // Main category 2, subcategory 5 and item 14 are logged as "ItmPlcd_2_5_14".
    LogEvent("ItmPlcd_" + std::to_string(itemsSavingProps->mainCatId) + "_" + std::to_string(itemsSavingProps->subCatId) +
             "_" + std::to_string(itemsSavingProps->itemId));
  }
  OnEndPlacement();
}

// --- trigger bookkeeping ---

void ItemPickandPlace::OnTriggerEnter(Collider* other) {
  if (!TracksTriggers() || !other) return;
  if (other->gameObject()->CompareTag(kAreaTriggerTag)) {
    if (!Contains(areaTriggers, other)) areaTriggers.emplace_back(other);
    return;
  }
  if (HasTag(ignoredTags, other)) return;
  // What gets this far without a placable tag blocks placement, because RepositionObject wants the
  // invalid list empty. validTags is not consulted, so touching such a surface blocks as well.
  if (!HasTag(placableTags, other)) {
    invalidTriggeredColliders.emplace_back(other);  // counted again on every enter
    return;
  }
  if (!Contains(placableTriggerColliders, other)) placableTriggerColliders.emplace_back(other);
}

void ItemPickandPlace::OnTriggerStay(Collider* other) {
  if (!TracksTriggers() || !other || HasTag(ignoredTags, other)) return;
  auto& list = HasTag(placableTags, other) ? placableTriggerColliders : invalidTriggeredColliders;
  // Stay events repeat for the same contact, and this check keeps them from growing the list.
  if (!Contains(list, other)) list.emplace_back(other);
}

void ItemPickandPlace::OnTriggerExit(Collider* other) {
  if (!canPlaceDynamically || !other) return;
  if (other->gameObject()->CompareTag(kAreaTriggerTag)) return Remove(areaTriggers, other);
  if (HasTag(ignoredTags, other)) return;
  // A collider missing from the invalid list is treated as a placable contact; if it is in neither
  // list, the removal changes nothing.
  if (!Contains(invalidTriggeredColliders, other)) return Remove(placableTriggerColliders, other);
  // Contacts that still overlap come back with the next stay event.
  invalidTriggeredColliders.clear();
}

// --- throw ---

void ItemPickandPlace::ThrowPickedObjects() {
  engine::GameObject* parent = defaultParent;
  transform()->SetParent(parent ? &parent->transform() : nullptr, true);
  PullInFrontOfSurfaces();  // before its own colliders are solid, so the cast cannot meet them
  SetOwnColliders(true, false);
  // An item made without a body still flies: it gets one rather than hanging in the air.
  engine::Rigidbody* body = Body(true);
  // A kinematic body does not respond to forces, and AttachToHand made it kinematic, so this has
  // to precede AddThrowForce.
  body->isKinematic = false;
  body->useGravity = true;
  // A freely placed item may still wear the invalid material. Other items instead get back the
  // child boxes that AttachToHand switched off.
  if (canPlaceDynamically)
    SetMaterials(defaultMaterials);
  else
    SetChildBoxColliders(true);
  AddThrowForce(*body);
  targetScale = Uniform(normalScale);
  if (GameController::instance) GameController::instance->currentPicketItem = nullptr;
  SetInteractIcon(0);
  BoxClickPanel::Hide();
  if (engine::GameObject* slot = Slot(); slot && indicator.front()) slot->SetActive(false);
  itemCondition = ItemState::throwing;
  PlaySound(itemThrowSound);
}

// Throws an item out of free placement after two frames; until then nothing here has changed.
// Unlike ThrowPickedObjects, it leaves the item without a parent instead of returning it to
// defaultParent.
engine::Routine ItemPickandPlace::StartThrowRoutine(bool enableChildColliders) {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  transform()->SetParent(nullptr, true);
  PullInFrontOfSurfaces();
  // Makes the colliders solid after the pull, so the cast cannot meet them, and frees the body
  // before the force is added.
  ResetDynamicItemColliders(false, enableChildColliders);
  engine::Rigidbody* body = Body(true);
  AddThrowForce(*body);
  targetScale = Uniform(normalScale);
  if (GameController::instance) GameController::instance->currentPicketItem = nullptr;
  SetInteractIcon(0);
  itemCondition = ItemState::throwing;
  PlaySound(itemThrowSound);
}

// --- slots, saving, reward ---

void ItemPickandPlace::PlaceItem() {
  for (Collider* c : OwnColliders()) c->SetEnabled(true);
  if (engine::Rigidbody* body = Body(false)) body->isKinematic = true;
  GameController* game = GameController::instance;
  engine::GameObject* held = game ? game->currentPicketItem.get() : nullptr;
  ItemPickandPlace* heldItem = held ? held->GetComponent<ItemPickandPlace>() : nullptr;
  engine::GameObject* slot = Slot();
  if (heldItem && !slot) {
    // Emptying the hand here would strand the item under the hand anchor: it stays carried.
    engine::log::Warning("'{}' has no marker to place '{}' on; it stays in the hand", gameObject()->name, held->name);
    SetChildBoxColliders(true);
    return;
  }
  if (heldItem) {
    heldItem->transform()->SetParent(nullptr, true);  // off the hand, so it stays on the marker
    heldItem->OnItemRightPlaced(&slot->transform());
  }
  if (game) game->currentPicketItem = nullptr;
  SetChildBoxColliders(true);
}

// Gives null for an index outside the list, such as -1, or 2 with two markers, so callers need
// only test the result.
engine::GameObject* ItemPickandPlace::Slot() const {
  const bool inRange = currentIndicator >= 0 && currentIndicator < static_cast<int>(indicator.size());
  return inRange ? indicator[static_cast<size_t>(currentIndicator)].get() : nullptr;
}

// Copies the marker's pose once, so a marker that moves afterwards does not drag the target along.
void ItemPickandPlace::OnItemRightPlaced(engine::Transform* placingIndicaterRef) {
  if (!placingIndicaterRef) return;
  targetPosition = placingIndicaterRef->position();
  targetRotation = placingIndicaterRef->rotation();
  targetScale = placingIndicaterRef->lossyScale();
  itemCondition = ItemState::placing;
}

void ItemPickandPlace::RewardXps(int) {
  if (!itemsSavingProps || itemsSavingProps->isXpGiven) return;
  const ItemData* entry = GameManager::instance ? GameManager::instance->GetItem(mainCat, SubCatId, itemId) : nullptr;
  if (!entry) return;
  // Set only once the catalogue entry is found, so a failed lookup does not use up the single
  // reward.
  itemsSavingProps->isXpGiven = true;
  // Integer division drops the remainder: a price of 100 gives 33 XP, and a price of 2 gives 0.
  const int xp = entry->itemPrice / 3;
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateXP(xp);
  if (HudCounters::instance) HudCounters::instance->UpdateXP(xp);
}

// Searches from the newest entry back and skips references that have become null.
const Collider* ItemPickandPlace::LastAreaTrigger() const {
  for (auto it = areaTriggers.rbegin(); it != areaTriggers.rend(); ++it)
    if (it->get()) return it->get();
  return nullptr;
}

void ItemPickandPlace::AddItemToSavingList() {
  if (ItemsSavingManager::instance) ItemsSavingManager::instance->AddPurchasedItem(itemsSavingProps, true);
}

void ItemPickandPlace::RecordNewPurchase(const ItemData& item) {
  itemId = item.itemID;
  auto record = std::make_shared<ItemSavingProps>();
  record->mainCatId = item.mainCatID;
  record->subCatId = item.subCatID;
  record->itemId = item.itemID;
  record->itemCount = item.itemquantity;
  // The record goes to the item first, because AddItemToSavingList passes on itemsSavingProps, not
  // this local pointer.
  UpdateItemSavingData(record);
  AddItemToSavingList();
}

void ItemPickandPlace::RemoveItemFromSavingList() {
  if (ItemsSavingManager::instance) ItemsSavingManager::instance->OnRemoveItem(itemsSavingProps);
}

// Stores the world pose, so the record does not depend on the current parent; an item without a
// record is skipped.
void ItemPickandPlace::SavePose() {
  if (!itemsSavingProps) return;
  itemsSavingProps->itemPosition = transform()->position();
  itemsSavingProps->itemRotation = transform()->rotation();
}

// Leaves the recorded rotation as it was, unlike SavePose.
void ItemPickandPlace::UpdateItemSavingPosition() {
  if (itemsSavingProps) itemsSavingProps->itemPosition = transform()->position();
}

void ItemPickandPlace::SetIndexes(int roomIndex, int indicaterIndex) {
  placedRoomIndex = roomIndex;
  indexInRoomList = indicaterIndex;
}

}  // namespace game
