// PlayerInteraction: the hovered object is the nearest interactable on the hit collider's object or
// its ancestors; a tap goes to it, or throws the held item when the hands allow.
#include "premises/player_interaction.h"

#include "core/game_controller.h"
#include "core/game_events.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/screen.h"
#include "engine/core/script_runner.h"
#include "engine/core/singleton.h"
#include "engine/physics/physics.h"
#include "engine/ui/rect_transform.h"
#include "premises/controlsmanager.h"
#include "premises/item_pickand_place.h"
#include "premises/paintable_tile.h"
#include "ui/hud_messages.h"
#include "ui/hud_tools.h"

namespace game {
// Each frame a ray from the view finds the nearest interactable within reach and makes it the
// hovered object, which a later tap reads to decide where to go. Nothing is aimed at until
// StartGame(true) or while the crosshair is off. The script runner uses the same hovered state:
// its taps set it directly, and its view of the player comes from this object. Placement rays are
// separate and use their own layer mask.
REGISTER_COMPONENT(PlayerInteraction);

PlayerInteraction* PlayerInteraction::instance = nullptr;

namespace {
// Reads through a signed 64-bit value and keeps the low 32 bits, so a mask stored as -1 becomes
// 0xFFFFFFFF, all layers.
uint32_t ReadMask(engine::FieldReader& f, const char* name, uint32_t fallback) {
  int64_t mask = static_cast<int64_t>(fallback);
  f(name, mask);
  return static_cast<uint32_t>(mask);
}

// Looks at this object alone; InteractableOf adds the climb through the parents.
InteractableObjects* OwnInteractable(engine::GameObject& object) {
  for (auto& c : object.components())
    if (auto* interactable = dynamic_cast<InteractableObjects*>(c.get())) return interactable;
  return nullptr;
}

// Returns an empty string on success and otherwise the reason for failing. The target must carry
// the interactable itself, since parents are not searched here. It is made the hovered object
// before the button call, so a tap dispatched from the hovered state finds it.
std::string TapScriptTarget(engine::GameObject& target) {
  PlayerInteraction* interaction = PlayerInteraction::instance;
  if (!interaction) return "no player interaction in this scene";
  InteractableObjects* interactable = OwnInteractable(target);
  if (!interactable) return "'" + target.name + "' is not interactable";
  interaction->SetCurrentInteractingObj(interactable);
  if (HudTools::instance) HudTools::instance->OnInteractBtnPressed();
  return "";
}

// The rig as the script's walk and look commands see it: the view, the feet, the look pad.
std::optional<engine::ScriptPlayer> ScriptPlayerOfRig() {
  PlayerInteraction* interaction = PlayerInteraction::instance;
  Controlsmanager* controls = Controlsmanager::instance;
  if (!interaction || !controls || !controls->charactercontroller || !controls->touchpad) return std::nullopt;
  engine::ScriptPlayer player;
  player.view = interaction->transform();
  player.body = controls->charactercontroller->transform();
  player.lookPad = controls->touchpad->gameObject();
  auto* pad = controls->touchpad->gameObject()->GetComponent<engine::RectTransform>();
  // Without a rect the screen centre serves, for example (960, 540) on a 1920 by 1080 screen.
  player.lookPadPoint = pad ? pad->screenRect().center() : engine::Vec2(engine::Screen::width(), engine::Screen::height()) * 0.5f;
  // The same sum as the hover ray's reach, so scripts and the crosshair agree on what is near
  // enough.
  player.reach = interaction->envInteractionDistance + interaction->toolDistance;
  return player;
}
}  // namespace

void PlayerInteraction::ReadFields(engine::FieldReader& f) {
  f("envInteractionDistance", envInteractionDistance)("dustParticle", dustParticle);
  interactingLayer = ReadMask(f, "interactingLayer", interactingLayer);
  placingLayer = ReadMask(f, "placingLayer", placingLayer);
}

void PlayerInteraction::Awake() {
  // An instance that is not the one kept must not install the script handlers.
  if (!engine::KeepFirstInstance(instance, this)) return;
  engine::ScriptRunner::SetTapHandler(TapScriptTarget);
  engine::ScriptRunner::SetPlayer(ScriptPlayerOfRig);
}

void PlayerInteraction::OnDestroy() {
  // A duplicate being destroyed leaves the handlers alone, as they serve the live instance. The
  // live one removes them before it goes, so the script runner is not left calling into a scene
  // without a player.
  if (instance != this) return;
  engine::ScriptRunner::SetTapHandler(nullptr);
  engine::ScriptRunner::SetPlayer(nullptr);
  engine::ReleaseInstance(instance, this);
}

void PlayerInteraction::Update() {
  if (!gameStarted) return;
  // With the crosshair off (seated at a counter, controls handed elsewhere) nothing is aimed at,
  // so no hover label may show over the view.
  const Controlsmanager* controls = Controlsmanager::instance;
  // A missing crosshair counts as switched on, so hovering still works without one.
  if (controls && controls->crosshair && !controls->crosshair->activeSelf()) {
    // Runs once as the crosshair goes off: LeaveHovered clears the reference, so later frames skip
    // this and do not keep wiping the label.
    if (currentInteractingObj_) {
      LeaveHovered();
      HideHoverLabel();
    }
    return;
  }
  InteractWithEnv();
}

InteractableObjects* PlayerInteraction::currentInteractingObj() const {
  return dynamic_cast<InteractableObjects*>(currentInteractingObj_.get());
}

void PlayerInteraction::SetCurrentInteractingObj(InteractableObjects* target) {
  // The reference is stored as a Behaviour so that it reads null once the component is destroyed.
  // A target that is not a Behaviour casts to null and clears the hover.
  currentInteractingObj_ = dynamic_cast<engine::Behaviour*>(target);
}

// Starts at the hit object and climbs, so a collider on a child part answers for the interactable
// on its parent, and the nearest one wins. A null object gives null.
InteractableObjects* PlayerInteraction::InteractableOf(engine::GameObject* object) {
  for (engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (InteractableObjects* interactable = OwnInteractable(*t->gameObject())) return interactable;
  return nullptr;
}

void PlayerInteraction::HideHoverLabel() {
  if (HudMessages* hud = HudMessages::instance) hud->DisplayHoverObjectName("", false, HoverInstructionType::Unknown);
}

void PlayerInteraction::LeaveHovered() {
  // Goes through the checked getter, so a hovered object destroyed in the meantime is not called.
  if (InteractableObjects* previous = currentInteractingObj()) previous->TurnOffOutline();
  currentInteractingObj_ = nullptr;
}

void PlayerInteraction::InteractWithEnv() {
  engine::RaycastHit hit;
  const engine::Transform& view = *transform();
  const float reach = envInteractionDistance + toolDistance;
  const bool hitSomething =
      engine::Physics::Raycast(view.position(), glm::normalize(view.forward()), hit, reach, interactingLayer);
  InteractableObjects* target = hitSomething ? InteractableOf(hit.gameObject()) : nullptr;
  if (!target) {
    LeaveHovered();
    HideHoverLabel();
    return;
  }
  // The old outline goes off before the new target is hovered, and only on a change; a target that
  // stays under the crosshair keeps its outline.
  if (InteractableObjects* previous = currentInteractingObj(); previous && previous != target) previous->TurnOffOutline();
  SetCurrentInteractingObj(target);
  // Called on every frame of a hover, not just the first, so handlers must bear repeated calls.
  target->OnHoverItems();
}

// With a picked tool the hovered object does not matter: the item is thrown unless the tool is
// tagged "Tool". Without a tool it is thrown only when nothing is hovered, so tapping an
// interactable with an item in hand reaches that interactable instead.
bool PlayerInteraction::ShouldThrowHeldItem() const {
  const GameController* game = GameController::instance;
  if (!game || !game->currentPicketItem) return false;
  engine::GameObject* tool = game->currentPickedTool;
  if (tool) return !tool->CompareTag("Tool");
  return currentInteractingObj() == nullptr;
}

void PlayerInteraction::OnInteract() {
  if (ShouldThrowHeldItem()) {
    if (auto* item = GameController::instance->currentPicketItem->GetComponent<ItemPickandPlace>())
      item->ThrowPickedObjects();
    // The tap ends here even if the held object has no ItemPickandPlace to throw.
    return;
  }
  if (InteractableObjects* hovered = currentInteractingObj()) {
    hovered->OnInteract();
    return;
  }
  HintWhenOutOfReach();
}

// Reached only when nothing was thrown and nothing is hovered. With the default reach of 3, an
// interactable first hit at 12 brings the hint, while a surface hit at 2.5 ends the check, because
// whatever lies behind it is blocked.
void PlayerInteraction::HintWhenOutOfReach() const {
  engine::RaycastHit hit;
  const engine::Transform& view = *transform();
  if (!engine::Physics::Raycast(view.position(), glm::normalize(view.forward()), hit, kOutOfReachHintDistance,
                                interactingLayer))
    return;
  if (hit.distance <= envInteractionDistance + toolDistance) return;
  // Floors and walls are paintable everywhere; aiming past one is not reaching for it.
  const InteractableObjects* target = InteractableOf(hit.gameObject());
  if (!target || dynamic_cast<const PaintableTile*>(target)) return;
  ShowInstruction(kOutOfReachMessage);
}

// Facing level along Z, (0, 0, 1), the tilted rays run along about (0, 0.5, 0.87) and (0, -0.5,
// 0.87). Rays that miss add no entry, so the result holds none to three hits and an index does not
// tell which ray made it.
std::vector<PlacementRayHitData> PlayerInteraction::GetItemPlacementColliders() const {
  const engine::Vec3 forward = transform()->forward();
  const engine::Vec3 worldX{1, 0, 0};
  const engine::Vec3 directions[] = {
      forward,
      glm::angleAxis(glm::radians(-kPlacementRayTilt), worldX) * forward,
      glm::angleAxis(glm::radians(kPlacementRayTilt), worldX) * forward,
  };
  std::vector<PlacementRayHitData> hits;
  for (const engine::Vec3& direction : directions)
    if (auto hit = Raycast(direction)) hits.push_back(*hit);
  return hits;
}

// The direction may have any length but zero, since it is normalized here. A miss within the ray
// length gives no value.
std::optional<PlacementRayHitData> PlayerInteraction::Raycast(engine::Vec3 direction) const {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(transform()->position(), glm::normalize(direction), hit, kPlacementRayLength,
                                placingLayer))
    return std::nullopt;
  return PlacementRayHitData{hit.point, hit.collider};
}

void PlayerInteraction::MoveDustParticle(engine::GameObject* obj) {
  if (!dustParticle || !obj) return;
  dustParticle->transform()->SetPositionAndRotation(obj->transform().position(), obj->transform().rotation());
  dustParticle->Play();
}

}  // namespace game
