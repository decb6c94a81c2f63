// Controllerinputmanager: builds the movement inputs each frame and turns the view after it.
#include "premises/controllerinputmanager.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "premises/controlsmanager.h"
#include "core/sound_controller.h"

namespace game {
// Feeds the player rig from the joystick, keys and look pad. Start ties the camera to the body,
// Update sends one set of movement inputs, LateUpdate turns the view and FixedUpdate times the
// footsteps. Because the view turns after Update, movement is steered by the camera rotation of
// the frame before. The last inputs sent are kept so that a jump can be added to them.
REGISTER_COMPONENT(Controllerinputmanager);

namespace {
}  // namespace

void Controllerinputmanager::ReadFields(engine::FieldReader& f) {
  f("Character", Character)("CharacterCamera", CharacterCamera)("joystick", joystick);
  f("audioSource", audioSource)("footstepInterval", footstepInterval);
  engine::AudioClip::Read(f, "footstep1", footstep1);
  engine::AudioClip::Read(f, "footstep2", footstep2);
}

void Controllerinputmanager::Start() {
  if (!Character || !CharacterCamera) return;
  // Without an eye point the camera follows the body's own transform.
  engine::GameObject* eyes = Character->CameraFollowPoint;
  CharacterCamera->SetFollowTransform(eyes ? &eyes->transform() : Character->transform());
  // The view is never obstructed by the body itself.
  auto& ignored = CharacterCamera->obstruction.IgnoredColliders;
  // Emptied first so that the list holds just this body's colliders, without duplicates.
  ignored.clear();
  for (engine::Collider* c : Character->gameObject()->GetComponentsInChildren<engine::Collider>(true))
    ignored.emplace_back(c);
}

void Controllerinputmanager::Update() {
  if (!Character) return;
  engine::CharacterInputs inputs;
  if (joystick) {
    inputs.MoveAxisForward = joystick->Vertical();
    inputs.MoveAxisRight = joystick->Horizontal();
  }
  if (CharacterCamera) inputs.CameraRotation = CharacterCamera->transform()->rotation();
  inputs.JumpDown = engine::Input::GetKeyDown(engine::Key::Space);
  inputs.CrouchDown = engine::Input::GetKeyDown(engine::Key::C);
  inputs.CrouchUp = engine::Input::GetKeyUp(engine::Key::C);
  Character->SetInputs(inputs);
  lastInputs_ = inputs;
}

void Controllerinputmanager::LateUpdate() {
  if (!CharacterCamera) return;
  engine::Vec2 look{0, 0};
  if (Controlsmanager* controls = Controlsmanager::instance; controls && controls->touchpad)
    look = controls->touchpad->Axis();
  // Runs even with zero look input, since the same call keeps the view following the target. Zoom
  // is fixed at 0, so the distance goal is not changed from here.
  CharacterCamera->UpdateWithInput(engine::GameTime().deltaTime(), 0, {look.x, look.y, 0});
}

void Controllerinputmanager::FixedUpdate() {
  if (!IsPlayerWalking()) {
    // footstepTimer is left as it is, so a short stop does not restart the interval.
    isWalking = false;
    if (audioSource) audioSource->Stop();
    return;
  }
  isWalking = true;
  footstepTimer += engine::GameTime().deltaTime();
  // At steps of 0.05 s the default 0.2 s interval gives a footstep about every fourth call.
  if (footstepTimer < footstepInterval) return;
  PlayFootstep();
  footstepTimer = 0;
}

void Controllerinputmanager::PlayFootstep() {
  if (!audioSource || !SoundController::SoundOn()) return;
  audioSource->clip = isFootstep1 ? footstep1 : footstep2;
  // Flipped only when a clip is about to play, so muted steps do not disturb the alternation.
  isFootstep1 = !isFootstep1;
  audioSource->Play();
}

void Controllerinputmanager::MakePlayerJump() {
  if (!Character) return;
  // Starts from the last inputs because SetInputs takes the full set; a fresh one would carry zero
  // movement axes along with the jump.
  engine::CharacterInputs inputs = lastInputs_;
  inputs.JumpDown = true;
  Character->SetInputs(inputs);
}

void Controllerinputmanager::StopJump() {
  if (Character) Character->jumpRequested = false;
}

bool Controllerinputmanager::IsPlayerWalking() const {
  return joystick && (joystick->Horizontal() != 0 || joystick->Vertical() != 0);
}

}  // namespace game
