// The employee base: spawn, the state setter and its animations, the duty clock and leaving.
#include "staff/employee.h"

#include <cmath>
#include <fmt/format.h>

#include "core/game_controller.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/nav_agent_types.h"
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/state_steps.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/text_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "staff/departments.h"
#include "staff/employee_manager.h"
#include "ui/hud_messages.h"

namespace game {

namespace {
// Carries a hired figure from spawn to removal. OnSpawn ties it to a work place and a record
// shared with the registry; from then on Update runs the base step of the state, the duty clock
// and the role's step, in that order. Walks are polled: WalkToward is called each frame until it
// returns true. OnEndDuty gives back the place and the record and sets Leaving, and TickLeaving
// destroys the object at the end of the walk out.
constexpr float kPointReach = Employee::kLeavingDistance;
constexpr float kClerkReach = Employee::kArriveDistance;
constexpr float kUnlockCheckSeconds = 3;
// Extra distance a stalled figure may be short before a warning is logged: with a reach of 0.2,
// stopping up to 0.35 away counts as a quiet arrival.
constexpr float kGiveUpSlack = 0.15f;

// Drops the height, so a point set above or below the figure's origin can still be reached.
engine::Vec3 Flat(engine::Vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

// Null without a registry or with an index out of range, so callers test the result.
DepartmentsWorkPlace* DeptWorkPlaceRef::Get() const {
  return EmployeeManager::Instance ? EmployeeManager::Instance->WorkPlace(departmentId, workPlaceIndex) : nullptr;
}

// Example: 3725.9 s with a cycle of 24 floors to 3725, which is 62 minutes and 5 left over; 62
// splits into 2 days and 14, giving "2D : 14H : 5M". With a cycle of 0 the hours are not folded
// into days: "0D : 62H : 5M". Negative time shows as zero.
std::string DutyClockText(float remainingSeconds, int dayCycleMinutes) {
  const long s = static_cast<long>(std::floor(std::max(0.f, remainingSeconds)));
  const long minutes = s / 60;
  const long m = s % 60;
  const long h = dayCycleMinutes > 0 ? minutes % dayCycleMinutes : minutes;
  const long d = dayCycleMinutes > 0 ? minutes / dayCycleMinutes : 0;
  return fmt::format("{}D : {}H : {}M", d, h, m);
}

void Employee::ReadFields(engine::FieldReader& f) {
  f("employeeId", employeeId)("timerCanvas", timerCanvas)("remaningutyTimeText", remaningutyTimeText);
  f("employeeType", type_);
}

// Also runs again when the registry moves a figure to another place, so it has to reset the
// points, timers and state of the earlier spawn.
void Employee::OnSpawn(std::shared_ptr<EmployeeSavableData> data, DeptWorkPlaceRef workPlace, float _servingTime,
                       float _managerCommunicationDelay) {
  if (DepartmentsWorkPlace* place = workPlace.Get()) {
    place->isOccupied = true;
    workPoint = place->workPoint;
    restPoint = place->restPoint;
    leavePoint = place->leavingPoint;
  }
  savableData = std::move(data);
  deptWorkPlaceRefs = workPlace;
  servingTime = servingTimer = _servingTime;
  managerCommunicationDelay = managerCommunicationDelayTimer = _managerCommunicationDelay;
  if (savableData) {
    isPermanent = savableData->isPermanent;
    departmentId = savableData->departmentID;
    employeestate = static_cast<Employeestate>(savableData->employeeState);
    // The state comes from a saved number; one outside the enum would match no step, so the figure
    // starts by walking to work instead.
    if (static_cast<int>(employeestate) < 0 || static_cast<int>(employeestate) >= kEmployeestateCount)
      employeestate = Employeestate::MovingToWorkPlace;
  }
  anim = gameObject()->GetComponentInChildren<engine::Animator>();
  agent = gameObject()->GetComponent<engine::NavMeshAgent>();
  // Sets the state it already has, to start that state's animation; the animator must be fetched
  // before this.
  ChangeEmployeeState(employeestate);
  if (isPermanent || isHiredForSession) DisableTimerCanvas();
}

// Six states walk and two idle. In the others, Serving among them, the current pose stays until
// the role sets one.
void Employee::ChangeEmployeeState(Employeestate _state) {
  // Leaving is final: whatever still holds this figure cannot send it back to work.
  if (employeestate == Employeestate::Leaving && _state != Employeestate::Leaving) return;
  employeestate = _state;
  switch (_state) {
    case Employeestate::MovingToWorkPlace:
    case Employeestate::MovingToRestingPlace:
    case Employeestate::Leaving:
    case Employeestate::WaitingForWorkPlaceToUnlock:
    case Employeestate::PickCashBox:
    case Employeestate::MoveTowardSafe: SetWorkerToWalking(); break;
    case Employeestate::Waiting:
    case Employeestate::Rest: SetWorkerToIdle(); break;
    default: break;  // the role animates its own work
  }
}

void Employee::EnableAgent() {
  if (agent && !agent->enabled()) agent->SetEnabled(true);
}
// Forgetting the request and the stall watch makes the next walk start afresh, even to the same
// point; otherwise WalkToward could take the old request as still standing.
void Employee::DisableAgent() {
  hasRequest_ = false;
  walkWatch_.Stop();
  if (agent) agent->SetEnabled(false);
}

void Employee::SetAnimation(WorkerAnimation a) {
  if (!anim) return;
  anim->SetInteger("AnimationState", static_cast<int>(a));
  // The shared person's poses: walking legs, or a hand at work.
  anim->SetBool("isWalking", a == WorkerAnimation::Walking || a == WorkerAnimation::PickBoxAndWalk);
  anim->SetBool("isTouch", a == WorkerAnimation::Working || a == WorkerAnimation::Pick);
}
void Employee::SetWorkerToIdle() { SetAnimation(WorkerAnimation::Idle); }
void Employee::SetWorkerToWalking() { SetAnimation(WorkerAnimation::Walking); }
void Employee::SetWorkerToWorking() { SetAnimation(WorkerAnimation::Working); }
void Employee::SetWorkerToPickBoxAndWalk() { SetAnimation(WorkerAnimation::PickBoxAndWalk); }
void Employee::SetWorkerToPick() { SetAnimation(WorkerAnimation::Pick); }
int Employee::AnimationState() const { return anim ? anim->GetInteger("AnimationState") : -1; }

// A missing point is never within reach, and a distance exactly at the limit counts as reached.
bool Employee::IsWithin(const engine::GameObject* point, float distance) const {
  if (!point) return false;
  return glm::length(Flat(transform()->position() - point->transform().position())) <= distance;
}

// A null point gives false, so the caller keeps its state instead of taking it for an arrival.
bool Employee::WalkToward(const engine::GameObject* point, float distance) {
  if (!point) return false;
  const engine::Vec3 target = point->transform().position();
  const engine::Vec3 here = transform()->position();
  if (!walkWatch_.Watches(target)) walkWatch_.Start(here, target);
  // Once the watch has given up on this target the answer stays true, so later calls do not start
  // the walk again.
  if (IsWithin(point, distance) || walkWatch_.gaveUp()) return true;
  if (walkWatch_.Stalled(here, engine::GameTime().deltaTime())) {
    // Standing at the end of the path right by the point is arriving; anything farther is a point
    // this figure cannot reach, and waiting for it would hold the figure for good.
    const float gap = glm::length(Flat(here - target));
    // With a reach of 0.2, a figure stalled 0.6 away logs "0.40 m short"; one stalled 0.3 away
    // logs nothing. Both count as done.
    if (gap > distance + kGiveUpSlack)
      engine::log::Warning("{} gave up walking to {} ({:.2f} m short, no progress for {:.0f} s)", gameObject()->name,
                           point->name, gap - distance, StallWatch::kStallSeconds);
    return true;
  }
  EnableAgent();
  if (agent && agent->isOnNavMesh()) {
    // One request per target: a target off the mesh is asked for once, not every frame; a path
    // that someone else redirected is asked for again.
    const bool redirected = agent->hasPath() && glm::length(Flat(agent->destination() - target)) > 0.3f;
    // Asks again when the point has moved by more than 0.05 or the agent's path ends over 0.3 from
    // it. The request is remembered whatever SetDestination answers, which is what stops the
    // repeat each frame.
    if (!hasRequest_ || glm::length(lastRequest_ - target) > 0.05f || redirected) {
      agent->SetDestination(target);
      lastRequest_ = target;
      hasRequest_ = true;
    }
  }
  return false;
}

void Employee::PlaceAt(const engine::GameObject* point) {
  if (!point) return;
  transform()->SetPositionAndRotation(point->transform().position(), point->transform().rotation());
  // A running agent is warped as well, to keep its position in step with the transform.
  if (agent && agent->enabled()) agent->Warp(point->transform().position());
}

void Employee::FaceLike(const engine::GameObject* point) {
  if (point) transform()->SetRotation(point->transform().rotation());
}

// Polled while the figure walks to rest. The agent goes off before the turn, so it is no longer
// steering when the figure takes the point's rotation.
void Employee::MoveToRestArea() {
  if (!WalkToward(restPoint, kClerkReach)) return;
  SetWorkerToIdle();
  DisableAgent();
  ChangeEmployeeState(Employeestate::Rest);
  FaceLike(restPoint);
}

bool Employee::CommunicationTimerRanOut() {
  managerCommunicationDelayTimer -= engine::GameTime().deltaTime();
  if (managerCommunicationDelayTimer > 0) return false;
  // Restarts from the full delay and drops the overshoot. A delay of 0 makes this true on each
  // call.
  managerCommunicationDelayTimer = managerCommunicationDelay;
  return true;
}

void Employee::ShowHoverName(const std::string& name, int iconType) {
  if (HudMessages::instance)
    HudMessages::instance->DisplayHoverObjectName(name, true, static_cast<HoverInstructionType>(iconType));
}

// The agent goes off first, so placing moves just the transform; registering comes last, when the
// figure already stands where its state puts it.
void Employee::SettleAtSpawn() {
  DisableAgent();
  SetPosition();
  RegisterWithWorkManager();
}

// A state without a case here, such as MovingToRestingPlace, leaves the figure where it was
// created.
void Employee::PlaceByState() {
  DepartmentsWorkPlace* place = deptWorkPlaceRefs.Get();
  switch (employeestate) {
    case Employeestate::MovingToWorkPlace:
      if (place) PlaceAt(place->spawnPoint);
      break;
    case Employeestate::Waiting:
    case Employeestate::Serving: PlaceAt(workPoint); break;
    case Employeestate::Rest: PlaceAt(restPoint); break;
    case Employeestate::Leaving: PlaceAt(leavePoint); break;
    default: break;
  }
}

// Uses the same 0.5 reach as TickWaitingForUnlock, so both agree on when the figure has arrived.
void Employee::WorkPlaceIsLocked() {
  EnableAgent();
  if (WalkToward(restPoint, kPointReach)) DisableAgent();
}

// The zero has no effect while the session flag is set, because Update then skips the duty clock.
// The record does not hold that flag, so a figure re-created from it ends its duty at the first
// counted tick.
void Employee::OnHireForSession() {
  isHiredForSession = true;
  if (savableData) savableData->remDutyTime = 0;
}

void Employee::DisableTimerCanvas() {
  if (timerCanvas) timerCanvas->SetActive(false);
}

// With no time left, the duty clock ends the duty at its next counted tick, unless the figure is
// hired for the session.
void Employee::MakeEmployeeNonPermanenet() {
  isPermanent = false;
  if (savableData) savableData->remDutyTime = 0;
}

int Employee::GetAgentId(int _indexId) { return NavAgentTypeAt(_indexId); }

void Employee::OnEndDuty() {
  // A wait at the safe or a re-facing still pending would otherwise turn the leaving figure back.
  for (engine::Behaviour* b : gameObject()->GetComponents<engine::Behaviour>()) b->StopAllRoutines();
  if (DepartmentsWorkPlace* place = deptWorkPlaceRefs.Get()) place->isOccupied = false;
  if (EmployeeManager* registry = EmployeeManager::Instance) {
    // Drops the registry's hold on the figure and its record; the figure keeps its own shared
    // pointer, so the record stays readable while it walks out.
    registry->OnRemoveEmployee(this);
    registry->OnRemoveEmployeeData(savableData);
  }
  EnableAgent();
  employeestate = Employeestate::Leaving;
  leavingTime_ = 0;
  SetWorkerToWalking();
  if (agent && agent->isOnNavMesh() && leavePoint) agent->SetDestination(leavePoint->transform().position());
  // The state is already Leaving here, so a ChangeEmployeeState call made while unregistering
  // cannot send the figure back to work.
  UnRegisterWithWorkManager();
}

void Employee::OnHoverItems() {
  if (HudMessages::instance)
    HudMessages::instance->DisplayHoverObjectName(EmployeeTypeTitle(Type()), true, HoverInstructionType::General);
}

void Employee::Update() {
  if (gameObject()->IsDestroyPending() || Frozen()) return;
  // States listed as having nothing to do are left to RoleStep, which runs later in the same
  // frame.
  static constexpr engine::StateSteps<Employeestate, Employee> kSteps{
      {{Employeestate::Leaving, &Employee::TickLeaving},
       {Employeestate::WaitingForWorkPlaceToUnlock, &Employee::TickWaitingForUnlock}},
      engine::NothingToDoIn{Employeestate::MovingToWorkPlace, Employeestate::Waiting, Employeestate::Serving,
                            Employeestate::MovingToRestingPlace, Employeestate::Rest,
                            Employeestate::SwitchingAgentSurface} +
          kTripStates};
  kSteps.Run(*this, employeestate);
  // Destruction is only marked as pending, so the object still exists here; the check keeps the
  // clock and the role from working on a figure already removed.
  if (gameObject()->IsDestroyPending()) return;
  if (!isPermanent && !isHiredForSession) TickDutyClock();
  if (gameObject()->IsDestroyPending()) return;
  RoleStep();
}

void Employee::TickLeaving() {
  DisableTimerCanvas();
  leavingTime_ += engine::GameTime().deltaTime();
  // A figure that cannot reach its way out is removed where it stands after a bounded walk.
  const bool stuck = leavingTime_ >= kMaxLeavingSeconds;
  if (stuck) engine::log::Warning("{} could not reach its leaving point; removed", gameObject()->name);
  // Without a leaving point the figure goes at once. WalkToward also returns true after a stall,
  // so removal often comes before the 60 second limit.
  if (!leavePoint || stuck || WalkToward(leavePoint, kPointReach)) {
    DisableAgent();
    engine::Destroy(gameObject());
  }
}

void Employee::TickWaitingForUnlock() {
  workPlaceUnlockTimer -= engine::GameTime().deltaTime();
  if (IsWithin(restPoint, kPointReach)) {
    SetWorkerToIdle();
    DisableAgent();
  }
  if (workPlaceUnlockTimer > 0) return;
  workPlaceUnlockTimer = kUnlockCheckSeconds;
  EmployeeManager* registry = EmployeeManager::Instance;
  if (!registry || !savableData) return;
  // The figure's own place is tried first. The search for another runs only if that is locked, and
  // it moves the figure to the place it finds.
  const bool own = registry->IsWorkplaceUnlocked(departmentId, savableData->workPointIndex);
  if (own || registry->isWorkPlaceFreeAndUnlockYet(departmentId, this)) {
    // Set after a possible reassignment, whose OnSpawn may have put the figure in the department's
    // default state.
    employeestate = Employeestate::MovingToWorkPlace;
    SetWorkerToWalking();
  }
}

void Employee::TickDutyClock() {
  if (!savableData) return;
  // Duty time is spent just while waiting, serving or resting; walks and trips cost none.
  if (employeestate != Employeestate::Waiting && employeestate != Employeestate::Serving &&
      employeestate != Employeestate::Rest)
    return;
  savableData->remDutyTime -= engine::GameTime().deltaTime();
  if (timerCanvas) timerCanvas->SetActive(true);
  if (savableData->remDutyTime <= 0) {
    // Copied before OnEndDuty, so the event does not depend on what ending the duty does to the
    // record.
    const int type = savableData->employeeType, id = savableData->employeeId;
    OnEndDuty();
    LogEvent(fmt::format("EmpLeav_{}_{}", type, id));
    return;
  }
  const int day = GameController::instance ? GameController::instance->dayCycleMinutes : 0;
  if (remaningutyTimeText) remaningutyTimeText->text = DutyClockText(savableData->remDutyTime, day);
}

}  // namespace game
