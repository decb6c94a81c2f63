// Controlsmanager: speeds go to the controller, visibility to the HUD's controls, tools to the animator.
#include "premises/controlsmanager.h"

#include "premises/player_weapons_interaction.h"

#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "premises/playervehicle_interaction.h"

namespace game {
// Gathers the player rig's switches in one place reached through a static instance. Awake claims
// the instance and records the authored walking speed, and Start turns the controls on after a
// short delay using that speed. Speed changes all end in SetMaxSpeed, while the tool methods only
// drive the animator. References are checked before use, so a rig lacking one of them skips that
// part.
REGISTER_COMPONENT(Controlsmanager);

Controlsmanager* Controlsmanager::instance = nullptr;

namespace {
constexpr float kControlsOnDelay = 0.2f;

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void Controlsmanager::ReadFields(engine::FieldReader& f) {
  f("kinematicCharacterMotor", kinematicCharacterMotor)("touchpad", touchpad);
  f("charactercontroller", charactercontroller)("joystick", joystick);
  f("characterStoppingSpeed", characterStoppingSpeed)("crosshair", crosshair);
  f("playervehicleInteraction", playervehicleInteraction)("weaponsInteraction", weaponsInteraction);
}

void Controlsmanager::Awake() {
  engine::TakeNewestInstance(instance, this);
  // Must be read before anything overrides the speed, since MovePlayer and the delayed start both
  // restore this value.
  if (charactercontroller) characterMoveSpeed = charactercontroller->MaxStableMoveSpeed;
  anim = gameObject()->GetComponent<engine::Animator>();
}

void Controlsmanager::Start() {
  Invoke([this] { ActivateControls(true, characterMoveSpeed); }, kControlsOnDelay);
}

void Controlsmanager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void Controlsmanager::SetMaxSpeed(float speed) {
  if (charactercontroller) charactercontroller->setMaxSpeed(speed);
}

void Controlsmanager::ActivateControls(bool state, float speed) {
  Show(crosshair, state);
  if (touchpad) Show(touchpad->gameObject(), state);
  if (joystick) {
    // Done for both states, before the stick is shown or hidden, so that a drag in progress is not
    // carried across the switch.
    joystick->Release();
    Show(joystick->gameObject(), state);
  }
  // A timed vehicle ride with time left keeps its own speed.
  if (playervehicleInteraction && playervehicleInteraction->acquireTime > 0) return;
  // Also reached when the controls go off, so the caller's speed decides how fast the body may
  // still move.
  SetMaxSpeed(speed);
}

void Controlsmanager::UpdateCharacterSpeed(float speed) { SetMaxSpeed(speed); }

void Controlsmanager::StopPlayer() { SetMaxSpeed(characterStoppingSpeed); }

void Controlsmanager::MovePlayer() { SetMaxSpeed(characterMoveSpeed); }

void Controlsmanager::ChangePlayerPosition(engine::Transform* newPosition) {
  if (!newPosition) return;
  // The first argument is w, so this is no rotation; the destination's own rotation is not taken
  // over.
  const engine::Quat identity(1, 0, 0, 0);
  // With a motor present the pose goes through it alone; writing the transform is the fallback.
  if (kinematicCharacterMotor) {
    kinematicCharacterMotor->SetPosition(newPosition->position());
    kinematicCharacterMotor->SetRotation(identity);
    return;
  }
  transform()->SetPositionAndRotation(newPosition->position(), identity);
}

void Controlsmanager::ActivateTouchPad(bool state) {
  if (touchpad) Show(touchpad->gameObject(), state);
}

void Controlsmanager::UpdateSensitivity(float value) {
  if (touchpad) touchpad->sensitivity = value;
}

void Controlsmanager::AddToIgnoreCollision(engine::BoxCollider* collider) {
  if (charactercontroller && collider) charactercontroller->IgnoredColliders.emplace_back(collider);
}

// Takes off the newest entry whatever it is, so additions and removals must pair up in reverse
// order: after adding A and then B, one call drops B and keeps A.
void Controlsmanager::RemoveItemToIgnoreCollision() {
  if (charactercontroller && !charactercontroller->IgnoredColliders.empty())
    charactercontroller->IgnoredColliders.pop_back();
}

void Controlsmanager::OnUpdateTool(const std::string& toolName) {
  engine::log::Info("Tool name is   {}", toolName);
  // The tool name doubles as the animator state name, so the two must match.
  if (anim) anim->Play(toolName);
}

void Controlsmanager::ApplyTool() {
  // Copies the flag as it stands, so isButtonDown must be set before this call.
  if (anim) anim->SetBool("Apply", isButtonDown);
}

void Controlsmanager::PointerUp() {
  isButtonDown = false;
  if (anim) anim->SetTrigger("stopApply");
}

void Controlsmanager::WashTool() {
  if (anim) anim->SetTrigger("wash");
}

void Controlsmanager::Dustbin() {
  if (anim) anim->SetTrigger("apply");
}

}  // namespace game
