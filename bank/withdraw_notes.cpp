// WithdrawNotes: a pressed note's flight to the hand, counting run to the table and rejection.
#include "bank/withdraw_notes.h"

#include <algorithm>

#include "bank/note_flight.h"
#include "bank/vault_steps.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "premises/item_hands.h"

namespace game {
// Moves a note through a chain of routines, each starting the next. The flight to the hand ends in
// a hover that lasts until MoveNoteAgainToTarget sends the note through the machine, the height
// growth and on to the table. onPressRej can cut in at any stage and ends with the note destroyed.
// All stages write the same transform, so the running one must be stopped before another begins.
REGISTER_COMPONENT(WithdrawNotes);

void WithdrawNotes::ReadFields(engine::FieldReader& f) {
  f("moveSpeed", moveSpeed);
  f("newTexture", newTexture);
}

void WithdrawNotes::Start() {
  // Taken before the flight, because arrival overwrites the scale; MoveNoteAgainToTarget puts this
  // value back.
  originalScale = transform()->localScale;
  meshRenderer = gameObject()->GetComponent<engine::MeshRenderer>();
  StartRoutine(MoveAndFlipToTarget());
}

engine::Routine WithdrawNotes::MoveAndFlipToTarget() {
  co_await FlyAndFlip(*transform(), targetPoint, moveSpeed);
  // The flight blends toward a half turn, not the target's rotation, so the exact pose is set
  // here.
  if (targetPoint) transform()->SetPositionAndRotation(targetPoint->transform().position(), targetPoint->transform().rotation());
  transform()->localScale = HandScale();
  if (onReachedTarget) onReachedTarget();
  breathingCoroutine = StartRoutine(BreathingEffect());
}

engine::Routine WithdrawNotes::BreathingEffect() { co_await Hover(*transform()); }

void WithdrawNotes::StopHover() {
  if (breathingCoroutine) StopRoutine(breathingCoroutine);
  breathingCoroutine = {};
}

void WithdrawNotes::MoveNoteAgainToTarget(engine::Transform* machinePoint, engine::Transform* count, engine::Transform* finalPoint) {
  countingMachinePoint = machinePoint ? machinePoint->gameObject() : nullptr;
  countPoint = count ? count->gameObject() : nullptr;
  FinalPoint = finalPoint ? finalPoint->gameObject() : nullptr;
  // The hover would otherwise keep moving the note during the next flight.
  StopHover();
  transform()->localScale = originalScale;
  StartRoutine(MoveAndFlipToMachinePoint());
}

engine::Routine WithdrawNotes::MoveAndFlipToMachinePoint() {
  co_await FlyAndFlip(*transform(), countingMachinePoint, moveSpeed);
  if (countingMachinePoint)
    transform()->SetPositionAndRotation(countingMachinePoint->transform().position(), countingMachinePoint->transform().rotation());
  transform()->localScale = InletScale();
  co_await engine::Wait{1};
  if (meshRenderer) {
    // Hidden while the texture and the place change, so neither jump is seen; an empty newTexture
    // keeps the current one.
    meshRenderer->SetEnabled(false);
    if (!newTexture.empty()) meshRenderer->material.texture = newTexture;
  }
  co_await engine::Wait{0.1f};
  if (countPoint) transform()->SetPositionAndRotation(countPoint->transform().position(), countPoint->transform().rotation());
  transform()->localScale = CountScale();
  if (meshRenderer) meshRenderer->SetEnabled(true);
  StartRoutine(ScaleYFrom10To120(1.5f));
}

engine::Routine WithdrawNotes::ScaleYFrom10To120(float duration) {
  const engine::Vec3 start = transform()->localScale;
  // Only the height grows, from 0.3 to 1.5: with a duration of 1.5, at 0.75 seconds it is 0.3 +
  // 1.2 × 0.5 = 0.9.
  transform()->localScale = {start.x, 0.3f, start.z};
  for (float elapsed = 0; elapsed < duration;) {
    elapsed += engine::GameTime().deltaTime();
    const engine::Vec3 now = transform()->localScale;
    transform()->localScale = {now.x, 0.3f + 1.2f * std::clamp(elapsed / duration, 0.f, 1.f), now.z};
    co_await engine::NextFrame{};
  }
  transform()->localScale = {start.x, 1.5f, start.z};
  SetItemOutline(gameObject(), true);
  StartRoutine(MoveAndFlipToTablePoint());
}

engine::Routine WithdrawNotes::MoveAndFlipToTablePoint() {
  co_await FlyAndFlip(*transform(), FinalPoint, moveSpeed);
  if (FinalPoint) transform()->SetPositionAndRotation(FinalPoint->transform().position(), FinalPoint->transform().rotation());
  // Also replaces the 1.5 height left by the growth.
  transform()->localScale = TableScale();
  ShowCounterConfirmButton(true);
}

void WithdrawNotes::onPressRej(engine::Transform* drawer) {
  drawerPoint = drawer ? drawer->gameObject() : nullptr;
  StopAllRoutines();
  // The hover ended with the other routines, so its handle is dropped to keep StopHover from using
  // a stale one.
  breathingCoroutine = {};
  StartRoutine(OnReject());
}

engine::Routine WithdrawNotes::OnReject() {
  // Without a drawer the flight ends before its first step, and the note is destroyed where it is.
  co_await FlyAndFlip(*transform(), drawerPoint, moveSpeed);
  engine::Destroy(gameObject());
}

}  // namespace game
