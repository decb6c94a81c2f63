// PlayerController: the counter glide moves at most moveSpeed per second and never overshoots.
#include "premises/player_controller.h"

#include "engine/character/kinematic_character_motor.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/singleton.h"

namespace game {
// Moves the player body towards the counter object a little each frame. LockAtCounter raises
// shouldMove, Update then steps the body until it is close enough and lowers the flag again. While
// no counter object is set the flag stays up and the body waits.
REGISTER_COMPONENT(PlayerController);

PlayerController* PlayerController::instance = nullptr;

namespace {
constexpr float kArrivedDistance = 0.1f;
}

void PlayerController::ReadFields(engine::FieldReader& f) {
  f("CameraLockAtCounter", CameraLockAtCounter)("moveSpeed", moveSpeed);
}

void PlayerController::Start() { engine::TakeNewestInstance(instance, this); }

void PlayerController::OnDestroy() { engine::ReleaseInstance(instance, this); }

void PlayerController::LockAtCounter() {
  startPosition = transform()->position();
  shouldMove = true;
}

void PlayerController::Update() {
  if (!shouldMove || !CameraLockAtCounter) return;
  const engine::Vec3 target = CameraLockAtCounter->transform().position();
  const engine::Vec3 offset = target - transform()->position();
  const float remaining = glm::length(offset);
  const float step = moveSpeed * engine::GameTime().deltaTime();
  // At speed 5 and a frame of 0.02 s the step is 0.1: from 3 away the body moves 0.1, from 0.08
  // away it lands on the target. Taking the target when it is within a step also keeps a zero
  // distance out of the division.
  MoveBody(remaining <= step ? target : transform()->position() + offset / remaining * step);
  if (glm::length(target - transform()->position()) < kArrivedDistance) shouldMove = false;
}

void PlayerController::MoveBody(engine::Vec3 position) {
  if (auto* motor = gameObject()->GetComponent<engine::KinematicCharacterMotor>()) {
    motor->SetPosition(position);
    return;
  }
  transform()->SetPosition(position);
}

}  // namespace game
