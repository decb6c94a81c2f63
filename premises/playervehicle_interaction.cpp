// PlayervehicleInteraction: mounting, the timed ride's clock and the dismount of both vehicle kinds.
#include "premises/playervehicle_interaction.h"

#include "core/game_controller.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "engine/core/singleton.h"
#include "engine/graphics/outline.h"
#include "engine/physics/box_collider.h"
#include "premises/controllerinputmanager.h"
#include "premises/controlsmanager.h"
#include "premises/trolley_collision.h"
#include "services/monetization_manager.h"
#include "ui/hud_messages.h"
#include "ui/hud_vehicles.h"

namespace game {
// Moves the player on and off the trolley and the hoverboard. Both entry methods funnel into
// Mount, which records the vehicle and its type before branching, and ExitVehicle branches on that
// same recorded type to undo the mount. Update counts a timed ride down and ends it through
// ExitVehicle, while OnExitVehicle first checks that a trolley may be left where it is. Speed and
// jumps go through the Controlsmanager rig, and the hoverboard's jump and speed-up run later
// through Invoke.
REGISTER_COMPONENT(PlayervehicleInteraction);

PlayervehicleInteraction* PlayervehicleInteraction::instance = nullptr;

namespace {
// The three delays fit together: the board jump starts at 0.8 s and stops 0.2 s later, about 1.0 s
// after mounting, which is when the ride speed is applied. Changing one shifts the landing against
// the speed-up.
constexpr float kSpeedUpDelay = 1;
constexpr float kBoardJumpDelay = 0.8f;
constexpr float kBoardJumpLength = 0.2f;
constexpr const char* kBlockedExit = "Move the Trolley to a proper spot first!";

void SetOutline(engine::GameObject* object, bool on) {
  if (auto* outline = object->GetComponent<engine::Outline>()) outline->SetEnabled(on);
}
void SetBoxCollider(engine::GameObject* object, bool on) {
  if (auto* box = object->GetComponent<engine::BoxCollider>()) box->SetEnabled(on);
}
void SetSpeed(float speed) {
  if (Controlsmanager::instance) Controlsmanager::instance->UpdateCharacterSpeed(speed);
}
void ShowVehicleControls(bool shown) {
  if (HudVehicles::instance) HudVehicles::instance->EnableVehicleControllerPanel(shown);
}
// The rig's input glue sits on its first child.
Controllerinputmanager* RigInput() {
  // Null when there is no rig, no child or no input component, so callers must test the result.
  // The child count is checked first because GetChild(0) needs a child to return.
  Controlsmanager* rig = Controlsmanager::instance;
  if (!rig || rig->transform()->childCount() == 0) return nullptr;
  return rig->transform()->GetChild(0)->gameObject()->GetComponent<Controllerinputmanager>();
}
// Prefers the character motor's transform and falls back to the rig's own when no motor is set.
// Null only without a rig.
engine::Transform* Body() {
  Controlsmanager* rig = Controlsmanager::instance;
  if (!rig) return nullptr;
  if (rig->kinematicCharacterMotor) return rig->kinematicCharacterMotor->transform();
  return rig->transform();
}
}  // namespace

// Clips are stored as names and loaded here; an empty name gives a null clip instead of a load.
void PlayervehicleInteraction::ReadFields(engine::FieldReader& f) {
  f("hoverBoard", hoverBoard)("tolleyActive", tolleyActive)("trollyParent", trollyParent);
  std::string boardClip, trolleyClip;
  f("hoverbaordSound", boardClip)("trollySound", trolleyClip)("audioSource", audioSource);
  hoverbaordSound = boardClip.empty() ? nullptr : engine::AudioClip::Load(boardClip);
  trollySound = trolleyClip.empty() ? nullptr : engine::AudioClip::Load(trolleyClip);
}

void PlayervehicleInteraction::Awake() { engine::TakeNewestInstance(instance, this); }

void PlayervehicleInteraction::OnDestroy() { engine::ReleaseInstance(instance, this); }

// Counts only while both flags are set, so a dismount, which clears startTimer, freezes
// acquireTime and EnterVechicleAgain can go on with what is left.
void PlayervehicleInteraction::Update() {
  if (!startTimer || !isTimeBasedVehicle) return;
  acquireTime -= engine::GameTime().deltaTime();
  if (acquireTime > 0) return;
  // Must come before ExitVehicle, which clears ridingVehicle. With the count at zero, a vehicle
  // that requires at least one video is locked again.
  if (ridingVehicle) ridingVehicle->totalRVWatched = 0;
  ExitVehicle();
  startTimer = false;
}

// The type keeps its last value after a dismount, so it is tested together with ridingVehicle.
bool PlayervehicleInteraction::IsRidingTrolley() const {
  return ridingVehicle && VechicleType == PlayerVechicle::VechicleType::Trolly;
}

// Starts a fresh ride. Only the hoverboard gets a new clock; acquireDays is ignored for other
// types.
void PlayervehicleInteraction::EnterVechicle(float speed, PlayerVechicle::VechicleType type, float acquireDays,
                                             int spawnedIndex, PlayerVechicle* vehicle) {
  if (type == PlayerVechicle::VechicleType::HoverBoard) SetAndStartVehicleAcquiringTime(acquireDays);
  Mount(speed, type, spawnedIndex, vehicle);
}

// Resumes a ride without touching acquireTime. It also hides the board standing in the world,
// which ExitVehicle shows again in front of the player.
void PlayervehicleInteraction::EnterVechicleAgain(float speed, PlayerVechicle::VechicleType type, int spawnedIndex,
                                                  PlayerVechicle* vehicle) {
  // The time left of the last ride carries over.
  if (type == PlayerVechicle::VechicleType::HoverBoard && vehicle) vehicle->gameObject()->SetActive(false);
  Mount(speed, type, spawnedIndex, vehicle);
}

// A null vehicle changes nothing here. Types other than the trolley and the hoverboard are only
// recorded and get the control panel, with no speed change.
void PlayervehicleInteraction::Mount(float speed, PlayerVechicle::VechicleType type, int spawnedIndex,
                                     PlayerVechicle* vehicle) {
  if (!vehicle) return;
  ridingVehicle = vehicle;
  ridingVehicleIndex = spawnedIndex;
  VechicleType = type;
  if (type == PlayerVechicle::VechicleType::Trolly)
    MountTrolley(speed, vehicle);
  else if (type == PlayerVechicle::VechicleType::HoverBoard)
    MountBoard(speed);
  ShowVehicleControls(true);
}

// Hangs the vehicle's own object on the rig's anchor, unlike the hoverboard, where a separate
// object on the rig is shown.
void PlayervehicleInteraction::MountTrolley(float speed, PlayerVechicle* vehicle) {
  VehicleType = game::VehicleType::Trolly;
  currentClip = trollySound;
  if (audioSource) audioSource->clip = trollySound;
  engine::GameObject* cart = vehicle->gameObject();
  cart->SetActive(true);
  // Without an anchor the cart stays where it is, but the rest of the mount still goes ahead.
  if (trollyParent) {
    cart->transform().SetParent(&trollyParent->transform(), false);
    cart->transform().localPosition = {0, 0, 0};
    cart->transform().localRotation = engine::Quat(1, 0, 0, 0);
  }
  engine::Transform* cartTransform = &cart->transform();
  // The collision component is looked up on the second child, so at least two children are needed
  // for index 1. When it is null, OnExitVehicle has nothing to block the exit with.
  trolleyCollision = cartTransform->childCount() > 1
                         ? cartTransform->GetChild(1)->gameObject()->GetComponent<TrolleyCollision>()
                         : nullptr;
  if (GameController::instance) GameController::instance->SetTrolleyMounting(true);
  SetOutline(cart, false);
  // The cart's own box collider stays off for the ride; ExitVehicle turns it back on.
  SetBoxCollider(cart, false);
  SetSpeed(speed);
}

void PlayervehicleInteraction::MountBoard(float speed) {
  currentClip = hoverbaordSound;
  if (audioSource) audioSource->clip = hoverbaordSound;
  // The player is held still through the mount; EnableSpeedyMovement gives the real speed a second
  // later.
  SetSpeed(0);
  isTimeBasedVehicle = true;
  if (hoverBoard) {
    hoverBoard->SetActive(true);
    if (auto* animator = hoverBoard->GetComponent<engine::Animator>()) animator->SetBool("mount", true);
  }
  EnableSpeedyMovement(speed);
  Invoke([this] { MountHoverBoard(); }, kBoardJumpDelay);
  // Needed for EnterVechicleAgain, which does not go through SetAndStartVehicleAcquiringTime and
  // would otherwise leave the clock stopped.
  startTimer = true;
}

// The player's own way off. A blocked or tilted trolley shows the message and returns before
// anything is logged or changed, so the ride goes on.
void PlayervehicleInteraction::OnExitVehicle() {
  const char* eventName = "unmounthoverboard";
  if (IsRidingTrolley()) {
    if (trolleyCollision && (trolleyCollision->IsBlocked() || trolleyCollision->IsTilted())) {
      ShowInstruction(kBlockedExit);
      return;
    }
    eventName = "unmounttrolley";
  }
  LogEvent(eventName, "", 1);
  ExitVehicle();
}

// Dismounts without the blocked or tilted check, so callers that need it must go through
// OnExitVehicle. The recorded type picks the branch, and ridingVehicle is cleared only after the
// branch has used it.
void PlayervehicleInteraction::ExitVehicle() {
  startTimer = false;
  if (VechicleType == PlayerVechicle::VechicleType::Trolly) {
    if (!ridingVehicle) return;
    engine::GameObject* cart = ridingVehicle->gameObject();
    cart->transform().SetParent(nullptr, true);
    // What rode on it is kept where it now stands.
    ridingVehicle->EnableContainerItemColliders(true);
    SetOutline(cart, false);
    if (GameController::instance) GameController::instance->SetTrolleyMounting(false);
    SetBoxCollider(cart, true);
  } else if (VechicleType == PlayerVechicle::VechicleType::HoverBoard) {
    if (hoverBoard) {
      if (auto* animator = hoverBoard->GetComponent<engine::Animator>()) animator->SetBool("unmount", true);
      hoverBoard->SetActive(false);
    }
    if (!ridingVehicle) return;
    engine::GameObject* board = ridingVehicle->gameObject();
    if (engine::Transform* body = Body()) {
      // Sets the board down one forward vector ahead of the body, at height 0. A body at (3, 1, 5)
      // facing (0, 0, 1) leaves it at (3, 0, 6).
      const engine::Vec3 at = body->position(), ahead = body->forward();
      board->transform().SetPosition({at.x + ahead.x, 0, at.z + ahead.z});
    }
    // Shown only after it has been moved, so it does not appear at its old spot first.
    board->SetActive(true);
    SetOutline(board, false);
    if (auto* animator = board->GetComponent<engine::Animator>()) animator->SetEnabled(false);
  }
  // On foot with nothing ridden the speed, panel and respawn timer still follow, as the exit button expects.
  ridingVehicle = nullptr;
  // Walking speed comes from the rig's own setting, so no earlier speed has to be remembered at
  // mount time.
  if (Controlsmanager::instance) SetSpeed(Controlsmanager::instance->characterMoveSpeed);
  ShowVehicleControls(false);
  if (MonetizationManager::instance) MonetizationManager::instance->StartResponeTimer();
}

// Turns game days into real seconds, with 4 minutes a day when there is no GameController. Half a
// day then gives 4 * 0.5 * 60 = 120 seconds.
void PlayervehicleInteraction::SetAndStartVehicleAcquiringTime(float acquireDays) {
  startTimer = true;
  const float minutesPerDay = GameController::instance ? static_cast<float>(GameController::instance->dayCycleMinutes) : 4;
  acquireTime = minutesPerDay * acquireDays * 60;
}

// The speed is captured by value because the call runs after this method has returned.
void PlayervehicleInteraction::EnableSpeedyMovement(float vehicleSpeed) {
  Invoke([vehicleSpeed] { SetSpeed(vehicleSpeed); }, kSpeedUpDelay);
}

// Only starts the jump that goes with the mount; the board was already shown by MountBoard. The
// stop is scheduled even if no input was found, which does no more than a failed lookup.
void PlayervehicleInteraction::MountHoverBoard() {
  if (Controllerinputmanager* input = RigInput()) input->MakePlayerJump();
  Invoke([this] { StopJumpForHoverBoard(); }, kBoardJumpLength);
}

// Looks the input up again rather than keeping a pointer across the delay, as the rig may have
// changed meanwhile.
void PlayervehicleInteraction::StopJumpForHoverBoard() {
  if (Controllerinputmanager* input = RigInput()) input->StopJump();
}

}  // namespace game
