// TrolleyCollision: the obstacle list holds what the pushed trolley touches; the rider asks it before
// letting the player leave, and the per-frame step turns it into the player's speed.
#include "premises/trolley_collision.h"

#include <algorithm>

#include "core/game_controller.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "premises/controlsmanager.h"
#include "premises/item_pickand_place.h"
#include "premises/playervehicle_interaction.h"

namespace game {
// Tracks two sets of colliders around the trolley: obstacles and tilt volumes. Collision and
// trigger events add and remove entries, while Update sweeps out dead ones, moves the trolley a
// step towards its tilted or level pose, and then either stops the player or sets the pushing
// speed. Start has to record the level pose first, because every reversal returns to it. IsBlocked
// and IsTilted answer from the same lists and flags.
REGISTER_COMPONENT(TrolleyCollision);

namespace {
constexpr float kRecheckInterval = 1.5f;
constexpr float kPushingSpeed = 4.5f;
constexpr float kTiltedHeight = 1;
constexpr float kTiltAngle = -45;

bool Mounted() { return GameController::instance && GameController::instance->IsMountedOnTrolley(); }

// What the trolley may touch without being blocked: the player, another trolley, and items (those
// lying on it included).
bool NeverBlocks(engine::GameObject* other) {
  // A null object counts as harmless. The item is looked for among the parents too, because the
  // collider touched may sit on a child of it.
  return !other || other->CompareTag("trolly") || other->CompareTag("Player") ||
         other->GetComponentInParent<ItemPickandPlace>() != nullptr;
}
}  // namespace

void TrolleyCollision::ReadFields(engine::FieldReader& f) { f("tiltDuration", tiltDuration)("scaledDown", scaledDown); }

void TrolleyCollision::Start() {
  PlayervehicleInteraction* rider = PlayervehicleInteraction::instance;
  if (rider && rider->trollyParent) trolley = rider->trollyParent;
  if (!trolley) return;
  engine::Transform* anchor = &trolley->transform();
  trolleyInitialPos = anchor->localPosition;
  trolleyInitialRotation = anchor->localRotation;
  originalScale = anchor->localScale;
  // Only the height changes: a level position of (0.2, 0, 1.5) gives a tilted one of (0.2, 1,
  // 1.5).
  tiltedPosition = {trolleyInitialPos.x, kTiltedHeight, trolleyInitialPos.z};
  tiltedRotation = engine::EulerDegrees({kTiltAngle, 0, 0});
}

void TrolleyCollision::OnCollisionEnter(const engine::Collision& collision) { AddObstacle(collision.collider); }

void TrolleyCollision::OnCollisionExit(const engine::Collision& collision) { RemoveObstacle(collision.collider); }

void TrolleyCollision::AddObstacle(engine::Collider* other) {
  if (!other || !Mounted() || NeverBlocks(other->gameObject())) return;
  engine::Ref<engine::Collider> ref(other);
  // One collider can be reported by both a collision and a trigger, so it is listed once.
  if (std::find(invalidColliders.begin(), invalidColliders.end(), ref) == invalidColliders.end())
    invalidColliders.push_back(ref);
}

// Unlike adding, removal does not ask whether the player is mounted; otherwise an obstacle left
// after dismounting would stay listed.
void TrolleyCollision::RemoveObstacle(engine::Collider* other) {
  if (!other || NeverBlocks(other->gameObject())) return;
  std::erase_if(invalidColliders, [&](const auto& c) { return c.get() == other; });
}

bool TrolleyCollision::IsTiltVolume(const engine::Collider* other) {
  return other && other->gameObject()->CompareTag("tilttrolly");
}

// Restarts the progress but leaves the pose alone, so a reversal halfway through a tilt sets out
// from wherever the trolley is. The two flags are set as opposites, so one direction runs at a
// time.
void TrolleyCollision::BeginTilt(bool reverse) {
  tiltProgress = 0;
  scaleProgress = 0;
  isTilting = !reverse;
  isResetting = reverse;
  engine::log::Info(reverse ? "Resetting trolley." : "Tilting trolley.");
}

// The bumper is a trigger that rides with the player, so a solid thing it touches arrives here
// rather than as a collision; other volumes are no obstacle.
void TrolleyCollision::OnTriggerEnter(engine::Collider* other) {
  if (IsTiltVolume(other)) {
    if (std::find(tiltVolumes.begin(), tiltVolumes.end(), engine::Ref<engine::Collider>(other)) == tiltVolumes.end())
      tiltVolumes.emplace_back(other);
    // Entering a further volume during a tilt must not set the progress back to zero.
    if (!isTilting) BeginTilt(false);
  } else if (other && !other->isTrigger) {
    AddObstacle(other);
  }
}

void TrolleyCollision::OnTriggerExit(engine::Collider* other) {
  if (IsTiltVolume(other)) {
    std::erase_if(tiltVolumes, [&](const auto& c) { return c.get() == other; });
    if (!isResetting) BeginTilt(true);
  } else if (other && !other->isTrigger) {
    RemoveObstacle(other);
  }
}

void TrolleyCollision::Update() {
  recheckTime += engine::GameTime().deltaTime();
  if (recheckTime > kRecheckInterval) {
    // A collider that was destroyed or switched off may never report an exit; without this sweep
    // it would block the player or keep the trolley counted as tilted.
    const auto gone = [](const auto& c) { return !c || !c->gameObject()->activeInHierarchy(); };
    std::erase_if(invalidColliders, gone);
    std::erase_if(tiltVolumes, gone);
    recheckTime = 0;
  }
  if (isTilting) {
    SmoothTilt(tiltedPosition, tiltedRotation);
    SmoothScale(scaledDown);
  } else if (isResetting) {
    SmoothTilt(trolleyInitialPos, trolleyInitialRotation);
    SmoothScale(originalScale);
  }
  Controlsmanager* controls = Controlsmanager::instance;
  if (!controls) return;
  // Obstacles still listed after dismounting do not stop a player on foot. The return keeps the
  // pushing speed below from being set in the same frame as the stop.
  if (!invalidColliders.empty() && Mounted()) {
    controls->StopPlayer();
    return;
  }
  PlayervehicleInteraction* rider = PlayervehicleInteraction::instance;
  if (rider && rider->IsRidingTrolley()) controls->UpdateCharacterSpeed(kPushingSpeed);
}

void TrolleyCollision::SmoothTilt(const engine::Vec3& targetPosition, const engine::Quat& targetRotation) {
  if (!trolley) return;
  tiltProgress += engine::GameTime().deltaTime() / tiltDuration;
  const float t = std::min(tiltProgress, 1.0f);
  engine::Transform* anchor = &trolley->transform();
  // Blends from the current pose, not from the starting one, so the share covered grows quickly.
  // With a duration of 0.5 s and frames of 0.05 s, t is 0.1 and then 0.2, leaving 0.9 and then
  // 0.72 of the way; at t = 1 the target is met exactly.
  anchor->localPosition = glm::mix(anchor->localPosition.get(), targetPosition, t);
  anchor->localRotation = glm::slerp(anchor->localRotation.get(), targetRotation, t);
  // Update still calls SmoothScale in this frame, and its progress grows by the same steps, so the
  // scale arrives together with the pose.
  if (tiltProgress >= 1) isTilting = isResetting = false;
}

void TrolleyCollision::SmoothScale(const engine::Vec3& targetScale) {
  if (!trolley) return;
  scaleProgress = std::min(scaleProgress + engine::GameTime().deltaTime() / tiltDuration, 1.0f);
  engine::Transform* anchor = &trolley->transform();
  anchor->localScale = glm::mix(anchor->localScale.get(), targetScale, scaleProgress);
}

}  // namespace game
