// The counter camera's glide between the player's view and the desk view, desk taps turned into
// rays, and the payout count-up.
#include "bank/bank_reception_camera.h"

#include <algorithm>
#include <cmath>

#include "bank/bank_reception_computer.h"
#include "engine/core/camera.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/graphics/text_mesh.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui_system.h"
#include "premises/counter_tap.h"
#include "ui/bank_reception_ui.h"

namespace game {

// Moves the camera between the player's view and the desk, and accepts desk taps once it has
// arrived. SetCameraState picks the targets and starts a glide, Update advances it through
// StepTransition, and the completion runs at the end. The payout count-up is a separate routine
// that shares the countingStop flag with checkCounting.
REGISTER_COMPONENT(BankReceptionCamera);

void BankReceptionCamera::ReadFields(engine::FieldReader& f) {
  f("ReceptionComputer", ReceptionComputer)("transitionSpeed", transitionSpeed)("counterId", counterId)("NoteStack", NoteStack);
}

engine::Camera* BankReceptionCamera::OwnCamera() const { return gameObject()->GetComponent<engine::Camera>(); }

void BankReceptionCamera::SetCameraState(BankReceptionCounterCameraState state, std::function<void()> completeAction) {
  // The glide already asked for keeps running with its own completion.
  if (state == bankReceptionCounterCameraState) return;
  bankReceptionCounterCameraState = state;
  // A change of state in mid-glide replaces the earlier completion, which then never runs.
  transitionCompleteAction = std::move(completeAction);
  SetTargets(state);
  transitionVal = 0;
  startTransition = true;
}

// Any state other than Exit gets the desk view. The desk position is local to the computer and is
// converted to world space; without a computer the old targets stay.
void BankReceptionCamera::SetTargets(BankReceptionCounterCameraState state) {
  if (BankReceptionComputer* computer = ReceptionComputer.get()) {
    targetFOV = computer->focusCoustomerFieldOfView;
    targetPosition = computer->transform()->TransformPoint(computer->initialPos);
    targetRotation = computer->initialRotation;
    if (state == BankReceptionCounterCameraState::Exit) {
      targetFOV = computer->initialFieldOfView;
      targetPosition = computer->playerStartPosition;
      targetRotation = computer->playerStartRotation;
    }
  }
}

// Refreshes the targets only; it neither starts a glide nor changes the stored state.
void BankReceptionCamera::HandleExitState() { SetTargets(BankReceptionCounterCameraState::Exit); }

void BankReceptionCamera::StepTransition(float dt) {
  engine::Transform* t = transform();
  engine::Camera* camera = OwnCamera();
  // The blend starts from the current pose, not the first one, so steps compound. With
  // transitionVal growing by 0.25 a frame, k is 0, 0.25, 0.5 and 0.75, leaving 100, 75, 37.5 and
  // about 9.4 percent of the way.
  const float k = std::clamp(transitionVal, 0.0f, 1.0f);
  const engine::Vec3 position = t->position();
  const engine::Quat rotation = t->rotation();
  t->SetPositionAndRotation(position + (targetPosition - position) * k, glm::normalize(glm::lerp(rotation, targetRotation, k)));
  if (camera) camera->fieldOfView += (targetFOV - camera->fieldOfView) * k;
  transitionVal += dt * transitionSpeed;
  noteInHandIndex = -1;
  if (transitionVal < 1) return;
  transitionVal = 0;
  if (camera) camera->fieldOfView = targetFOV;
  // The blend alone stops short of the target, so the last step snaps to it.
  t->SetPositionAndRotation(targetPosition, targetRotation);
  startTransition = false;
  // Taken out of the field before it is called, so that a completion which starts another glide
  // doesn't have its new action wiped.
  std::function<void()> done = std::move(transitionCompleteAction);
  transitionCompleteAction = nullptr;
  if (done) done();
}

void BankReceptionCamera::Update() {
  // Taps are not read while the camera moves.
  if (startTransition) {
    StepTransition(engine::GameTime().deltaTime());
    return;
  }
  if (const auto point = BeganTapPoint()) HandleTap(*point);
}

void BankReceptionCamera::HandleTap(engine::Vec2 screenPoint) {
  if (startTransition) return;
  engine::Camera* camera = OwnCamera();
  engine::GameObject* object = camera ? CounterTapTarget(*camera, screenPoint) : nullptr;
  if (!object) return;
  TapDeskObject(*object);
}



void BankReceptionCamera::checkCounting() {
  const int target = BankReceptionUI::instance ? BankReceptionUI::instance->totalCashAmount : 0;
  // Despite its name, true means that the count is running; it must be set before the routine
  // starts, or CountUp would quit at its first check.
  countingStop = true;
  StartRoutine(CountUp(target, 2.0f));
}

engine::Routine BankReceptionCamera::CountUp(int target, float duration) {
  float elapsed = 0;
  while (true) {
    // Tested before the first wait, so a duration of 0 shows the target at once.
    if (elapsed >= duration) {
      ShowCount(target);
      countingStop = false;
      co_return;
    }
    // Clearing the flag from outside ends the count and leaves the last shown number standing.
    if (!countingStop) co_return;
    elapsed += engine::GameTime().deltaTime();
    const float share = std::clamp(elapsed / duration, 0.0f, 1.0f);
    // With a target of 300, half a second into two seconds gives a share of 0.25 and shows 75.
    ShowCount(static_cast<int>(std::nearbyint(static_cast<double>(target) * share)));
    co_await engine::NextFrame{};
  }
}

// The counting machine gets the value even when there is no computer or text to write to.
void BankReceptionCamera::ShowCount(int value) {
  if (BankReceptionComputer* computer = ReceptionComputer.get())
    if (engine::TextMesh* text = computer->giveAmount.get()) text->text = "$" + std::to_string(value);
  ShowOnCountingMachine(value);
}

}  // namespace game
