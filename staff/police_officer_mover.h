// PoliceOfficerMover: one police officer: walks to its side of an arrested thief, takes the arrest
// pose, then walks the thief to the police car, where it is removed.
#pragma once
#include "core/stall_watch.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
}  // namespace engine

namespace game {

class PoliceOfficerMover : public engine::Behaviour {
 public:
  static constexpr const char* kOfficerState = "OfficerState";
  static constexpr int STATE_IDLE = 0, STATE_WALK = 1, STATE_ARREST = 2;

  engine::Ref<engine::NavMeshAgent> agent;
  float moveSpeed = 2.2f;
  float stopDistance = 1;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Animator> anim;
  int pickupId = -1;  // the pickup this officer belongs to

  void Awake() override;
  void Update() override;

  void SetState(int state);
  void PlayIdle();
  void SetStateToWalk() { SetState(STATE_WALK); }
  void SetTarget(engine::GameObject* point);

 private:
  engine::Routine SetToHandCuff();
  void ReachedSide();
  void SetColliderAndAgent(bool on);
  StallWatch walkWatch_;
  engine::Vec3 requested_{0, 0, 0};
  bool hasRequest_ = false;
};

}  // namespace game
