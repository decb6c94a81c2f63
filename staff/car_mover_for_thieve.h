// CarMoverForThieve: drives the police car in straight lines: in to its waiting point, and after a
// pause out to its exit, where it is removed.
#pragma once
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class CarMoverForThieve : public engine::Behaviour {
 public:
  float speed = 5;
  float stopDistance = 0.1f;
  static constexpr float kExitWait = 5;

  void ReadFields(engine::FieldReader& f) override;
  // Drives to the target, then stops the wheels and runs `arrived`.
  void MoveToPoint(engine::GameObject* target, std::function<void()> arrived = {});
  // After the wait, drives to the target and is removed there; a second call while leaving changes nothing.
  void MoveToExit(engine::GameObject* target);
  void StopWheel();
  void StartWheel();
  bool leaving() const { return leaving_; }

 private:
  engine::Routine DriveIn(engine::Ref<engine::GameObject> target, std::function<void()> arrived);
  engine::Routine DriveOut(engine::Ref<engine::GameObject> target);
  // One straight-line step toward `to`; true once there (placed exactly on it).
  bool StepToward(engine::Vec3 to);
  bool leaving_ = false;
};

}  // namespace game
