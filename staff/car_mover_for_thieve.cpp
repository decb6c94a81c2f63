// The police car's straight drives in and out.
#include "staff/car_mover_for_thieve.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "store/wheel_rotater.h"

namespace game {

// Moves the car by coroutine, one StepToward per frame, until it sits on its target. MoveToPoint
// turns the wheels and drives in, while MoveToExit waits first, drives out and destroys the car.
// Both routines hold the target as a Ref and test it each frame, so a target that disappears ends
// the drive.
REGISTER_COMPONENT(CarMoverForThieve);

void CarMoverForThieve::ReadFields(engine::FieldReader& f) { f("speed", speed)("stopDistance", stopDistance); }

void CarMoverForThieve::MoveToPoint(engine::GameObject* target, std::function<void()> arrived) {
  if (!target) {
    engine::log::Warning("Target Transform is null!");
    return;
  }
  StartWheel();
  StartRoutine(DriveIn(target, std::move(arrived)));
}

void CarMoverForThieve::MoveToExit(engine::GameObject* target) {
  if (!target) {
    engine::log::Warning("Target Transform is null!");
    return;
  }
  if (leaving_) return;
  // This is never set back, so the first exit target stands until the car is destroyed.
  leaving_ = true;
  StartRoutine(DriveOut(target));
}

bool CarMoverForThieve::StepToward(engine::Vec3 to) {
  const engine::Vec3 here = transform()->position();
  const engine::Vec3 gap = to - here;
  const float distance = glm::length(gap);
  const float step = speed * engine::GameTime().deltaTime();
  // The second test prevents overshoot: at speed 5 a 0.5 s frame steps 2.5, so with 2 left the car
  // lands on the target. Returning here also keeps a zero distance out of the division below.
  if (distance <= stopDistance || distance <= step) {
    transform()->SetPosition(to);
    return true;
  }
  transform()->SetPosition(here + gap / distance * step);
  return false;
}

engine::Routine CarMoverForThieve::DriveIn(engine::Ref<engine::GameObject> target, std::function<void()> arrived) {
  while (target && !StepToward(target->transform().position())) co_await engine::NextFrame{};
  StopWheel();
  // The loop also ends when the target is gone, and in that case the callback is skipped.
  if (target && arrived) arrived();
}

engine::Routine CarMoverForThieve::DriveOut(engine::Ref<engine::GameObject> target) {
  co_await engine::Wait{kExitWait};
  StartWheel();
  while (target && !StepToward(target->transform().position())) co_await engine::NextFrame{};
  engine::Destroy(gameObject());
}

void CarMoverForThieve::StopWheel() {
  for (WheelRotater* w : gameObject()->GetComponentsInChildren<WheelRotater>()) w->SetEnabled(false);
}

void CarMoverForThieve::StartWheel() {
  for (WheelRotater* w : gameObject()->GetComponentsInChildren<WheelRotater>()) w->SetEnabled(true);
}

}  // namespace game
