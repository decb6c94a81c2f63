// The till camera's flight and its taps on the counter.
#include "store/countercamera.h"

#include <algorithm>

#include "engine/core/camera.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui_system.h"
#include "premises/counter_tap.h"
#include "store/super_store_manager.h"
#include "store/super_store_pos.h"
#include "store/till_objects.h"

namespace game {

// Flies the till camera to its pose and, while it is at rest, passes each new tap to the counter
// object it hits. SetCameraState arms a flight, and Update advances it frame by frame and reads
// taps only when none is running. The counterId set through InitializeData goes along with taps on
// products, keys and payment, and a key uses it to look up its till.
REGISTER_COMPONENT(Countercamera);
REGISTER_COMPONENT(Calculatorbuttons);

void Calculatorbuttons::ReadFields(engine::FieldReader& f) { f("buttonValue", buttonValue); }

void Calculatorbuttons::OnInteract(int id) const {
  if (CashCounterManager* till = SuperStoreManager::instance ? SuperStoreManager::instance->Till(id) : nullptr)
    till->OnInteractionWithCardSwipeMachine(buttonValue);
}

void Countercamera::ReadFields(engine::FieldReader& f) { f("transitionSpeed", transitionSpeed)("cameraPose", cameraPose); }

void Countercamera::SetCameraState(CashCounterCameraState state, std::function<void()> completion) {
  // Asking for the current state again returns here, so the new completion is neither stored nor
  // run.
  if (state == cashCounterCameraState) return;
  cashCounterCameraState = state;
  transitionCompleteAction = std::move(completion);
  startTransition = true;
  // Other states keep the previous target; the flight still runs its time and calls the
  // completion.
  if ((state == CashCounterCameraState::Default || state == CashCounterCameraState::LeaveCounter) && cameraPose) {
    targetPosition = cameraPose->transform().position();
    targetRotation = cameraPose->transform().rotation();
  }
}

void Countercamera::StepTransition(float dt) {
  engine::Transform* t = transform();
  const float k = std::clamp(transitionVal, 0.0f, 1.0f);
  // The fraction applies to the gap still left, not to the whole path. With speed 1 and frames of
  // 0.1 s, the steps cover 0, then 10%, then 20% of what remains.
  t->SetPositionAndRotation(t->position() + (targetPosition - t->position()) * k, glm::slerp(t->rotation(), targetRotation, k));
  transitionVal += dt * transitionSpeed;
  if (transitionVal < 1) return;
  transitionVal = 0;
  t->SetPositionAndRotation(targetPosition, targetRotation);
  startTransition = false;
  // The callback is moved out and the member cleared before the call, because it may itself call
  // SetCameraState and store a new one.
  std::function<void()> done = std::move(transitionCompleteAction);
  transitionCompleteAction = nullptr;
  if (done) done();
}

void Countercamera::Update() {
  if (startTransition) StepTransition(engine::GameTime().deltaTime());
  // Tested again because the step may have ended the flight, or its completion may have begun
  // another.
  if (startTransition) return;
  if (const auto point = BeganTapPoint()) HandleTap(*point);
}

void Countercamera::HandleTap(engine::Vec2 screenPoint) {
  engine::Camera* camera = gameObject()->GetComponent<engine::Camera>();
  engine::GameObject* object = camera ? CounterTapTarget(*camera, screenPoint) : nullptr;
  if (!object) return;
  // Only the object hit is examined, and only its first kind acts.
  if (auto* note = object->GetComponent<Currancynote>()) {
    note->OnInteract();
  } else if (auto* product = object->GetComponent<Superstoreitems>()) {
    product->OnInteract(counterId);
  } else if (auto* key = object->GetComponent<Calculatorbuttons>()) {
    key->OnInteract(counterId);
  } else if (auto* payment = object->GetComponent<Paymentmethod>()) {
    payment->OnInteract(counterId);
  }
}

}  // namespace game
