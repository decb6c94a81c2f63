// Employee: the base of every hired staff member: work place, state machine, animation and duty clock.
#pragma once
#include <memory>
#include <string>

#include "core/stall_watch.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "premises/interactable_objects.h"
#include "staff/emplayees_save_data.h"
#include "staff/employee_type.h"
#include "staff/employeestate.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
class TextMesh;
}  // namespace engine

namespace game {

struct DepartmentsWorkPlace;

// Which work place an employee holds: indexes into the registry's departments, resolved on use so
// no pointer into the registry's lists outlives a call.
struct DeptWorkPlaceRef {
  int departmentId = -1;
  int workPlaceIndex = -1;
  DepartmentsWorkPlace* Get() const;
};

// The "AnimationState" values of the staff figures.
enum class WorkerAnimation { Idle = 0, Walking = 1, Working = 2, PickBoxAndWalk = 3, Pick = 4 };

class Employee : public engine::Behaviour, public InteractableObjects {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::NavMeshAgent> agent;
  Employeestate employeestate = Employeestate::MovingToWorkPlace;
  int employeeId = 0;  // authored on the role's template
  int departmentId = 0;
  engine::Ref<engine::GameObject> workPoint;
  engine::Ref<engine::GameObject> restPoint;
  engine::Ref<engine::GameObject> leavePoint;
  float servingTime = 0;
  float managerCommunicationDelay = 0;
  float servingTimer = 0;
  float managerCommunicationDelayTimer = 0;
  // The saved record, shared with the registry's saved list; the duty clock is its remDutyTime.
  std::shared_ptr<EmployeeSavableData> savableData;
  DeptWorkPlaceRef deptWorkPlaceRefs;
  std::string timeString;
  engine::Ref<engine::GameObject> timerCanvas;
  engine::Ref<engine::TextMesh> remaningutyTimeText;
  bool isPermanent = false;
  bool isHiredForSession = false;
  float workPlaceUnlockTimer = 3;

  // How near (flat) a figure must come to its work, rest or round point, and to its leaving point.
  static constexpr float kArriveDistance = 0.2f;
  static constexpr float kLeavingDistance = 0.5f;
  // Longest walk to the leaving point before the figure is removed where it stands.
  static constexpr float kMaxLeavingSeconds = 60;

  void ReadFields(engine::FieldReader& f) override;
  // The base tick, then the role's step for the current state.
  void Update() final;

  // Takes the work place and the record; each role's override runs this first.
  virtual void OnSpawn(std::shared_ptr<EmployeeSavableData> data, DeptWorkPlaceRef workPlace, float _servingTime,
                       float _managerCommunicationDelay);
  virtual void SetPosition() {}
  virtual void RegisterWithWorkManager() {}
  virtual void UnRegisterWithWorkManager() {}
  virtual void ResetServingCustomer() {}
  virtual void UpdateServingCustomer(engine::GameObject* /*_customer*/) {}
  // Frees the place, drops the record from the registry and walks out.
  virtual void OnEndDuty();
  // Navigation build settings' agent-type id at that index, or -1 with a log line.
  virtual int GetAgentId(int _indexId);

  // The one way to set the state from outside: also starts the state's animation.
  void ChangeEmployeeState(Employeestate _state);
  void EnableAgent();
  void DisableAgent();
  void SetWorkerToIdle();
  void SetWorkerToWalking();
  void SetWorkerToWorking();
  void SetWorkerToPickBoxAndWalk();
  void SetWorkerToPick();
  // State 7: wait at the rest point, agent off once there.
  void WorkPlaceIsLocked();
  void OnHireForSession();
  void DisableTimerCanvas();
  void MakeEmployeeNonPermanenet();
  void UponEmployeeRest() { ChangeEmployeeState(Employeestate::MovingToRestingPlace); }
  void UponEmployeeLeave() { ChangeEmployeeState(Employeestate::Leaving); }

  EmployeeType Type() const { return savableData ? static_cast<EmployeeType>(savableData->employeeType) : type_; }
  int AnimationState() const;

  // InteractableObjects: hovering shows the role's name.
  void OnHoverItems() override;
  void OnInteract() override {}
  void TurnOffOutline() override {}

 protected:
  // The role's work for the current state; runs after the base tick while the employee is alive.
  virtual void RoleStep() {}
  // While true the employee does no per-frame work at all, its duty clock included.
  virtual bool Frozen() const { return false; }
  // What every role's spawn does after the base part: agent off, placed by state, registered.
  void SettleAtSpawn();
  // The shared placement rule: spawn, work, rest or leaving point by the state.
  void PlaceByState();
  // Agent on and heading for `point`; true once within `distance` (straight line) of it, or once
  // the walk there has stalled: the figure gives that point up (logged) and goes on from where it stands.
  bool WalkToward(const engine::GameObject* point, float distance);
  bool IsWithin(const engine::GameObject* point, float distance) const;
  void PlaceAt(const engine::GameObject* point);
  void FaceLike(const engine::GameObject* point);
  void SetAnimation(WorkerAnimation a);
  // The shared walk to the rest point: within 0.2, idle, agent off, Rest, the point's rotation.
  void MoveToRestArea();
  // Counts the look-for-work timer down; true (and restarted) when it ran out this frame.
  bool CommunicationTimerRanOut();
  // The role's hover label with the given icon.
  void ShowHoverName(const std::string& name, int iconType);

  EmployeeType type_ = EmployeeType::ServiceOfficer;  // the role, for a figure without a record

 private:
  void TickLeaving();
  void TickWaitingForUnlock();
  void TickDutyClock();
  float leavingTime_ = 0;
  StallWatch walkWatch_;
  engine::Vec3 lastRequest_{0, 0, 0};
  bool hasRequest_ = false;
};

// The duty clock's text: "{D}D : {H}H : {M}M", one real second shown as one game minute.
std::string DutyClockText(float remainingSeconds, int dayCycleMinutes);

}  // namespace game
