// AtmCustomer: a visitor who only uses an ATM: walks to it, withdraws, and leaves the bank.
#pragma once
#include "bank/visitor_walk.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

class AtmCustomer : public engine::Behaviour {
 public:
  enum class AtmCustomerStatus { MoveTowardsAtmMachine = 0, AtAtm = 1, TowardExitPoint = 2, AtExitPoint = 3 };

  static constexpr float kArriveDistance = 0.5f;
  static constexpr float kAtmSeconds = 7.0f;
  static constexpr int kXp = 2;

  float customerSpeed = 3.5f;
  engine::Ref<engine::GameObject> atmMachinePoint;
  int atmIndexPoint = -1;
  engine::Ref<engine::GameObject> atmMachine;
  engine::Ref<engine::GameObject> exitPoint;
  AtmCustomerStatus atmCustomerStatus = AtmCustomerStatus::MoveTowardsAtmMachine;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Animator> anim;

  void ReadFields(engine::FieldReader& f) override;
  void Update() override;
  void OnDestroy() override;

  void InitilizeAtmCustomer(engine::Transform* atmPoint, int atmIndex, engine::GameObject* atm);
  void SetAgentDestination(float x, float y, float z);

 private:
  engine::Routine TowardAtm();
  engine::Routine TowardExit();
  // The per-frame step of the walking states.
  void UpdateWalking();
  void Finish();
  // The topmost object of the template instance: what is destroyed when the visitor goes.
  engine::GameObject* InstanceRoot() const;
  bool WalkTo(engine::Vec3 point, const char* goal);
  void GiveUp(const char* goal);
  void ReleaseAtm();

  bool holdsAtm_ = false;
  VisitorWalk walk_;
};

}  // namespace game
