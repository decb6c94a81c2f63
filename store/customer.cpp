// The motel office guest's walk, its tap, its stay and its rent.
#include "store/customer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game_events.h"
#include "core/player_data_manager.h"
#include "core/sound_controller.h"
#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "premises/item_hands.h"
#include "store/vehicle_controller.h"
#include "ui/hud_counters.h"
#include "ui/hud_messages.h"
#include "ui/hud_motel.h"

namespace game {

// Takes a motel guest from arrival to the office, then to a room or straight back to the car, as a
// small state machine. InitilizeCustomer starts the walk, Update detects arrivals by distance, and
// a tap opens a panel whose answers move the guest on only while it is WaitingInOffice. Both
// answers lead to GoBackToCar, at once on a refusal or after the paid stay, and the guest is
// destroyed on reaching lastNodePosition.
REGISTER_COMPONENT(Customer);

void Customer::ReadFields(engine::FieldReader& f) {
  f("StayTime", StayTime)("RoomRent", RoomRent);
  engine::AudioClip::Read(f, "cashSound", cashSound);
}

void Customer::InitilizeCustomer() {
  state = CustomerState::Walking;
  discussed_ = false;
  animator_ = gameObject()->GetComponentInChildren<engine::Animator>();
  agent_ = gameObject()->GetComponent<engine::NavMeshAgent>();
  if (!agent_) {
    engine::log::Error("Motel office guest '{}' has no navigation agent and cannot walk", gameObject()->name);
    return;
  }
  agent_->SetEnabled(true);
  // With no office point this passes null, which WalkTo ignores; Update makes the same emptiness
  // test, so the guest simply stays in Walking.
  WalkTo(officePosition.empty() ? nullptr : officePosition.front().get());
  if (HudMessages::instance) HudMessages::instance->DisplayInstructions(kReachingOffice);
}

void Customer::WalkTo(engine::GameObject* point) {
  if (!agent_ || !point) return;
  agent_->isStopped = false;
  if (!agent_->SetDestination(point->transform().position()))
    engine::log::Warning("Motel office guest cannot walk to '{}'", point->name);
}

float Customer::FlatDistanceTo(const engine::GameObject* point) const {
  // A missing point is infinitely far, so no reach test can take it for an arrival.
  if (!point) return INFINITY;
  const engine::Vec3 d = point->transform().position() - transform()->position();
  const float toPoint = std::sqrt(d.x * d.x + d.z * d.z);
  if (!agent_ || !agent_->hasPath()) return toPoint;
  // A point just off the walkable floor counts as reached where the mesh ends nearest to it.
  const engine::Vec3 e = agent_->destination() - transform()->position();
  const engine::Vec3 g = agent_->destination() - point->transform().position();
  // The agent's destination stands in for the point only when the two lie less than 1 unit apart
  // on the ground; otherwise the path may belong to an earlier goal. For a point 0.8 off the mesh
  // and a guest standing at the destination, toPoint is 0.8 but the result is 0.
  const bool sameGoal = std::sqrt(g.x * g.x + g.z * g.z) < 1;
  return sameGoal ? std::min(toPoint, std::sqrt(e.x * e.x + e.z * e.z)) : toPoint;
}

void Customer::Update() {
  switch (state) {
    case CustomerState::Walking:
      if (!officePosition.empty() && FlatDistanceTo(officePosition.front()) < kOfficeReach) {
        state = CustomerState::WaitingInOffice;
        // The flag is cleared only in InitilizeCustomer, so the trigger fires at most once for
        // each initialisation.
        if (!discussed_ && animator_) animator_->SetTrigger("Discuss");
        discussed_ = true;
      }
      break;
    case CustomerState::ReadyToGoBack:
      if (FlatDistanceTo(lastNodePosition) < kCarReach) {
        if (VehicleController::instance) VehicleController::instance->ShouldLeaveparking(true, 0);
        engine::Destroy(gameObject());
      }
      break;
    default:
      break;
  }
}

void Customer::GoCustomerInAssignedRoom() {
  // Leaving WaitingInOffice below makes a second call stop here, so two stays cannot run side by
  // side and pay the rent twice.
  if (state != CustomerState::WaitingInOffice) return;
  if (animator_) animator_->SetTrigger("Walk");
  state = CustomerState::InRoom;
  // The room is authored beside the office; a guest standing in the office for its whole stay
  // would look stuck.
  WalkTo(roomPosition);
  // The stay is timed from this moment, so the walk to the room counts towards it.
  StartRoutine(StayRoutine());
}

void Customer::OnPressTakeRoom() {
  if (HudMotel::instance) HudMotel::instance->DisableCustomerServingPanel();
}

void Customer::OnDeclineRoom() {
  if (state != CustomerState::WaitingInOffice) return;
  if (animator_) animator_->SetTrigger("Walk");
  GoBackToCar();
  engine::log::Info("Motel office guest declined; the next car in {} s", kNextCarDelay);
}

void Customer::GoBackToCar() {
  // From this state on, Update measures the distance to lastNodePosition. The next car is
  // requested as the guest sets off, not when it reaches its own.
  state = CustomerState::ReadyToGoBack;
  WalkTo(lastNodePosition);
  if (VehicleController::instance) VehicleController::instance->RequestCarAfter(kNextCarDelay);
}

engine::Routine Customer::StayRoutine() {
  co_await engine::Wait{static_cast<float>(StayTime)};
  // The guest is sent off first and the rent is credited in the same resumption, so payment does
  // not wait for the walk back.
  GoBackToCar();
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(RoomRent);
  engine::log::Info("Motel office guest pays {} room rent after a stay of {} s", RoomRent, StayTime);
  SoundController::Play(cashSound);
  if (HudMessages::instance) HudMessages::instance->DisplayInstructions(std::to_string(RoomRent) + kRentCollected);
  if (HudCounters::instance) HudCounters::instance->UpdateCurrency(RoomRent);
}

void Customer::OnHoverItems() {
  if (HudMessages* hud = HudMessages::instance) {
    hud->DisplayHoverObjectName(kHoverName, true, HoverInstructionType::Unknown);
    hud->OnChangeInteraction(0, true);
  }
  SetItemOutline(gameObject(), true);
}

void Customer::OnInteract() {
  if (!HandsAreEmpty()) {
    ShowInstruction(kHandsFull);
    return;
  }
  if (state != CustomerState::WaitingInOffice || !HudMotel::instance) return;
  // The panel's callbacks can run long after this call returns, so they hold a Ref and test it
  // before use in case the guest is gone.
  engine::Ref<Customer> self = this;
  HudMotel::instance->EnableCustomerServingPanel(
      [self] {
        if (!self) return;
        self->GoCustomerInAssignedRoom();
        self->OnPressTakeRoom();
      },
      [self] {
        if (self) self->OnDeclineRoom();
      });
}

void Customer::TurnOffOutline() { SetItemOutline(gameObject(), false); }

}  // namespace game
