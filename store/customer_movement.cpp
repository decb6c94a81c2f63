// The motel guest's walks, its queue spot, the room decision and its stay.
#include "store/customer_movement.h"

#include <cmath>
#include <string>

#include "core/nav_agent_types.h"
#include "core/player_data_manager.h"
#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/outline.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "store/customer_manager.h"
#include "store/vehicle.h"
#include "ui/hud_counters.h"
#include "ui/hud_messages.h"

namespace game {

// Moves a guest from its car to the queue, to its room and back, with customerStatus deciding what
// an arrival means. Update steps the walk and tests for arrival only while walking is set; the
// pauses between walks are routines. A new guest goes from Idle to MovingToCounter, then InQueue
// or AtCounter, MovingToRoom, and finally Leaving. A restored guest skips the queue and joins at
// RoamOnce. Both end in OnLeavingArea, whose isLeavningArea flag is never cleared here, so
// routines that resume after a wait check it first.
REGISTER_COMPONENT(CustomerMovement);

namespace {
constexpr float kMeshArrive = 0.05f;

void Say(const std::string& text) {
  if (HudMessages::instance) HudMessages::instance->DisplayInstructions(text);
}

void SetOutline(engine::GameObject* object, bool on) {
  if (auto* outline = object->GetComponent<engine::Outline>()) outline->SetEnabled(on);
}

// Height is ignored: points 3 apart in x and 4 apart in z are 5 apart whatever their y.
float Planar(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
}  // namespace

void CustomerMovement::ReadFields(engine::FieldReader& f) {
  f("customerName", customerName)("customerSpeed", customerSpeed)("roamPoints", roamPoints)("checkInXP", checkInXP);
}

// Both spawn methods call this first. The agent starts disabled so that the guest can be placed
// through its transform, and WalkTo enables it when needed.
void CustomerMovement::TakeAgentAndAnimator() {
  agent_ = gameObject()->GetComponent<engine::NavMeshAgent>();
  anim_ = gameObject()->GetComponentInChildren<engine::Animator>();
  if (agent_) {
    agent_->speed = customerSpeed;
    agent_->SetEnabled(false);
  }
}

void CustomerMovement::SetMove(bool move) {
  if (!anim_) return;
  anim_->SetInteger("move", move ? 1 : 0);
  anim_->SetBool("isWalking", move);  // the figure's stride
}

// On the navigation mesh where there is a path, so the walk goes round the motel's walls; else
// straight on, so a guest never stands waiting for a path that is not there.
void CustomerMovement::WalkTo(engine::GameObject* target) {
  targetPoint = target;
  // A null target leaves walking false, so Update will not report an arrival; callers that pass
  // null must carry on themselves.
  walking = target != nullptr;
  SetMove(walking);
  onMesh_ = false;
  stuckFor_ = 0;
  lastProgress_ = transform()->position();
  if (!target || !agent_) return;
  agent_->SetEnabled(true);
  agent_->isStopped = false;
  // A destination alone is not enough: a partial path would end short of the target. Without a
  // complete path the agent is switched off and Step moves the guest by hand.
  onMesh_ = agent_->SetDestination(target->transform().position()) &&
            agent_->pathStatus() == engine::NavMeshPathStatus::PathComplete;
  if (!onMesh_) agent_->SetEnabled(false);
}

void CustomerMovement::StopWalking() {
  walking = false;
  onMesh_ = false;
  SetMove(false);
  if (agent_) agent_->SetEnabled(false);
}

bool CustomerMovement::Reached(float distance) const {
  // No target counts as arrived, so a guest whose point has gone does not wait for it.
  if (!targetPoint) return true;
  if (Planar(transform()->position(), targetPoint->transform().position()) < distance) return true;
  // The mesh's nearest point to an authored spot may lie a little off it.
  return onMesh_ && agent_ && agent_->enabled() && agent_->remainingDistance() < kMeshArrive;
}

void CustomerMovement::Step() {
  if (!targetPoint) return;
  if (onMesh_) {
    // Two guests meeting in a doorway can hold each other up for good: one that has not got on for
    // a while walks the rest of its leg straight.
    const engine::Vec3 here = transform()->position();
    // The sample moves only after kProgressStep has been covered, so slow but real progress adds
    // up against the same point and resets the timer, while jittering on the spot does not.
    if (Planar(here, lastProgress_) > kProgressStep) {
      lastProgress_ = here;
      stuckFor_ = 0;
    } else if ((stuckFor_ += engine::GameTime().deltaTime()) > kStuckSeconds) {
      onMesh_ = false;
      if (agent_) agent_->SetEnabled(false);
    }
    return;
  }
  const engine::Vec3 here = transform()->position();
  engine::Vec3 d = targetPoint->transform().position() - here;
  d.y = 0;
  const float length = std::hypot(d.x, d.z);
  // Already on the point; this also prevents a division by zero below.
  if (length < 1e-4f) return;
  const float step = customerSpeed * engine::GameTime().deltaTime();
  // The step is capped at the distance left. At speed 2 and a 0.1 second frame the step is 0.2,
  // but with 0.05 left the guest moves 0.05 and does not overshoot. Height is kept because d.y was
  // cleared.
  transform()->SetPosition(here + d * (std::min(step, length) / length));
  transform()->SetRotation(engine::LookRotation(d / length));
}

void CustomerMovement::SpawnNewCustomer(Vehicle* car, int spot, engine::GameObject* spotPoint) {
  TakeAgentAndAnimator();
  if (car) {
    if (engine::GameObject* door = car->customerSpawnPoint)
      transform()->SetPositionAndRotation(door->transform().position(), door->transform().rotation());
    else
      transform()->SetPosition(car->transform()->position());
  }
  customerStatus = CustomerStatus::Idle;
  customerVehicle = car;
  queueIndex = spot;
  // Only remembered here; the walk starts after the delay in StartWalkingToQueue, and
  // UpdateQueueSpot may replace the point before then.
  targetPoint = spotPoint;
  SetMove(false);
  StartRoutine(StartWalkingToQueue());
}

engine::Routine CustomerMovement::StartWalkingToQueue() {
  co_await engine::Wait{kStartDelay};
  // The status may have changed during the wait, and a guest already on its way out must not be
  // sent to the queue.
  if (customerStatus != CustomerStatus::Idle || isLeavningArea) co_return;
  customerStatus = CustomerStatus::MovingToCounter;
  WalkTo(targetPoint);
}

void CustomerMovement::UpdateQueueSpot(int index, engine::GameObject* spot) {
  queueIndex = index;
  switch (customerStatus) {
    case CustomerStatus::MovingToCounter:
    case CustomerStatus::InQueue:
      // A standing guest must go back to MovingToCounter, or Update would ignore its arrival. On
      // arrival OnReachedQueue reads the new index, so a guest moved from spot 1 to spot 0 becomes
      // AtCounter.
      customerStatus = CustomerStatus::MovingToCounter;
      WalkTo(spot);
      break;
    case CustomerStatus::Idle:
      // Not walking yet: it walks to the new spot when it starts.
      if (!isLeavningArea) targetPoint = spot;
      break;
    default:
      break;
  }
}

void CustomerMovement::Update() {
  if (!walking) return;
  Step();
  switch (customerStatus) {
    case CustomerStatus::MovingToCounter:
      if (Reached(kQueueReach)) OnReachedQueue();
      break;
    case CustomerStatus::MovingToRoom:
    // RoamOnce sets InRoom before its walk, so a restored guest arrives through the same path as
    // one walking to a newly given room.
    case CustomerStatus::InRoom:
      if (Reached(kRoomReach)) OnReachedRoom();
      break;
    case CustomerStatus::Leaving:
      if (Reached(kCarReach)) OnReachedCar();
      break;
    default:
      break;
  }
}

void CustomerMovement::OnReachedQueue() {
  StopWalking();
  // Arrival is accepted within a reach distance, so the guest is snapped onto the spot to stand
  // and face as authored.
  if (targetPoint) transform()->SetPositionAndRotation(targetPoint->transform().position(), targetPoint->transform().rotation());
  customerStatus = queueIndex <= 0 ? CustomerStatus::AtCounter : CustomerStatus::InQueue;
  // The flag keeps the message to one per guest, since moving up the queue brings it here again.
  if (!customerReachedToQueue) {
    customerReachedToQueue = true;
    Say("New Customer At Motel Counter");
  }
  if (customerStatus == CustomerStatus::AtCounter && CustomerManager::instance) CustomerManager::instance->OnCustomerAtCounter();
}

engine::Routine CustomerMovement::OnRoomAssigned() {
  // Set before the first wait, so the guest no longer counts as being at the counter while it
  // takes the key.
  customerStatus = CustomerStatus::Idle;
  if (anim_) anim_->SetTrigger("takeKey");
  co_await engine::Wait{kKeyTime};
  customerStatus = CustomerStatus::MovingToRoom;
  if (CustomerManager::instance) CustomerManager::instance->RemoveFromCustomersList(this);
  WalkTo(roamPoints.empty() ? nullptr : roamPoints.front().get());
  // WalkTo was given null, so OnReachedRoom will never run for this guest; the stay has to start
  // here or it would never leave.
  if (roamPoints.empty()) {
    engine::log::Warning("Motel guest {} has no room to walk to", gameObject()->name);
    StartRoutine(StayInRoom());
  }
  // The queue moves up only after this guest has had time to walk away from the counter.
  co_await engine::Wait{kQueueMoveDelay};
  CustomerManager* manager = CustomerManager::instance;
  if (manager) manager->OnRemoveCustomerFromQueue();
  // With a receptionist set, the player gets no XP for the check-in.
  if (manager && manager->receptionist) co_return;
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateXP(checkInXP);
  if (HudCounters::instance) HudCounters::instance->UpdateXP(checkInXP);
  engine::log::Info("Motel room {} given: {} XP", roomNumber, checkInXP);
}

void CustomerMovement::OnReachedRoom() {
  // Clearing walking keeps Update from calling this again, which would start a second stay.
  StopWalking();
  if (targetPoint) transform()->SetPositionAndRotation(targetPoint->transform().position(), targetPoint->transform().rotation());
  StartRoutine(StayInRoom());
}

// A guest leaves after its stay, so its room's bay does not stay taken for good.
engine::Routine CustomerMovement::StayInRoom() {
  const float stay = CustomerManager::instance ? CustomerManager::instance->roomStayTime : 0;
  co_await engine::Wait{stay};
  // The guest may have been sent off during its stay.
  if (!isLeavningArea) OnLeavingArea(roomNumber);
}

void CustomerMovement::OnRejectRoomRequest() {
  // The -1 means no room was used, so no cleaning message is shown.
  OnLeavingArea(-1);
  if (CustomerManager* manager = CustomerManager::instance) {
    manager->MoveQueueUpSoon();
    manager->OnDeclineRoom();
  }
}

void CustomerMovement::OnLeavingArea(int room) {
  // Makes repeated calls harmless, for example when a stay ends after the guest has already been
  // sent away.
  if (isLeavningArea) return;
  isLeavningArea = true;
  customerStatus = CustomerStatus::Leaving;
  if (CustomerManager::instance) CustomerManager::instance->RemoveFromCustomersList(this);
  Vehicle* car = customerVehicle.get();
  WalkTo(car ? car->customerSpawnPoint.get() : nullptr);
  if (room >= 0) Say("Room " + std::to_string(room) + " Need Cleaning");
  // With no car to walk to, the guest is at its end where it stands.
  if (!targetPoint) OnReachedCar();
}

void CustomerMovement::OnReachedCar() {
  customerStatus = CustomerStatus::Idle;
  // Without this, Update would keep finding the car within reach and schedule the removal again.
  StopWalking();
  Invoke(
      [this] {
        // The car is looked up when the delay ends, so one that has gone by then is skipped. It is
        // told to leave before the guest is destroyed.
        if (Vehicle* car = customerVehicle.get()) car->OnVehicleLeavingArea();
        engine::Destroy(gameObject());
      },
      kRemoveDelay);
}

void CustomerMovement::SpawnSavedCustomer(Vehicle* car, engine::GameObject* standingPoint,
                                          std::vector<engine::Ref<engine::GameObject>> _roamPoints, bool isOnTopFloor) {
  TakeAgentAndAnimator();
  if (standingPoint)
    transform()->SetPositionAndRotation(standingPoint->transform().position(), standingPoint->transform().rotation());
  customerVehicle = car;
  // Rooms are numbered from 1: bay 0 gives room 1.
  if (car) roomNumber = car->parkingIndex + 1;
  roamPoints = std::move(_roamPoints);
  traverseCount = 0;
  customerStatus = CustomerStatus::Idle;
  const int agentType = NavAgentTypeAt(isOnTopFloor ? 1 : 0);
  // A negative type means none was found for that floor, so the agent keeps the one it has.
  if (agentType >= 0 && agent_) agent_->agentTypeID = agentType;
  StopWalking();
  StartRoutine(RoamOnce());
}

engine::Routine CustomerMovement::RoamOnce() {
  if (customerStatus != CustomerStatus::Idle) co_return;
  if (roamPoints.size() <= 1) {
    engine::log::Info("Not Enough Roam Points");
    // Not roaming, it still ends its stay where it stands.
    StartRoutine(StayInRoom());
    co_return;
  }
  co_await engine::Wait{engine::Random::Range(1.0f, 4.0f)};
  if (isLeavningArea) co_return;
  // The count starts at 0 and is advanced before use, so with three points the first walk goes to
  // index 1. The size check above rules out a modulo by zero.
  traverseCount = (traverseCount + 1) % static_cast<int>(roamPoints.size());
  // Must be set before walking, because Update ignores arrivals while the status is Idle; arriving
  // then starts the stay.
  customerStatus = CustomerStatus::InRoom;
  WalkTo(roamPoints[static_cast<size_t>(traverseCount)]);
}

void CustomerMovement::OnHoverItems() {
  if (HudMessages* ui = HudMessages::instance) ui->DisplayHoverObjectName(customerName, true, HoverInstructionType::Unknown);
  SetOutline(gameObject(), true);
}

void CustomerMovement::TurnOffOutline() { SetOutline(gameObject(), false); }

}  // namespace game
