// The ATM officer: claims a low ATM, refills it from the player's cash, then the next one or rest.
#include "staff/atm_officer.h"

#include <algorithm>

#include "bank/atm_machine.h"
#include "bank/bank_manager.h"
#include "core/game_events.h"
#include "core/player_data_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/state_steps.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "staff/atm_officer_manager.h"
#include "ui/hud_counters.h"
#include "ui/hud_messages.h"

namespace game {

// Runs a claim-walk-refill cycle driven by employeestate, with RoleStep picking one step per call.
// ClaimNextAtm stores the ATM and its serving point and starts the walk, arrival starts Serving,
// and RefillingCash waits out servingTimer before paying. After that the officer claims again or
// heads for rest, where the communication timer paces new lookups. AtmMachine and workPoint belong
// together: both are set by a claim, and the walk is given up if either is gone.
REGISTER_COMPONENT(AtmOfficer);

namespace {
constexpr float kReach = 0.2f;

// Without a player manager or loaded data this gives 0, which is below the smallest refill, so
// RefillingCash then pays nothing.
int PlayerCash() {
  const PlayerDataManager* p = PlayerDataManager::instance;
  return p && p->playerData ? p->playerData->playerCash : 0;
}
}  // namespace

int AtmOfficer::RefillAmount(int playerCash) { return std::clamp(playerCash, kMinRefill, kMaxRefill); }

void AtmOfficer::ReadFields(engine::FieldReader& f) {
  Employee::ReadFields(f);
  f("employeeName", employeeName);
}

void AtmOfficer::OnSpawn(std::shared_ptr<EmployeeSavableData> data, DeptWorkPlaceRef workPlace, float _servingTime,
                         float _managerCommunicationDelay) {
  Employee::OnSpawn(std::move(data), workPlace, _servingTime, _managerCommunicationDelay);
  // The saved index wins over the one passed in. It is read through savableData because data was
  // moved from in the call above.
  WorkPlaceIndex = savableData ? savableData->workPointIndex : workPlace.workPlaceIndex;
  SettleAtSpawn();
  if (!ClaimNextAtm()) ChangeEmployeeState(Employeestate::MovingToRestingPlace);
  SetWorkerToWalking();
}

void AtmOfficer::RegisterWithWorkManager() {
  if (ATMOfficerManager* m = ATMOfficerManager::instance) m->Register(this);
}

void AtmOfficer::UnRegisterWithWorkManager() {
  if (ATMOfficerManager* m = ATMOfficerManager::instance) m->Unregister(this);
  // A leaving officer must clear its ATM's inEmployeeUse flag, or the ATM would stay marked after
  // the officer is gone.
  ReleaseAtm();
}

void AtmOfficer::ReleaseAtm() {
  if (AtmMachine) AtmMachine->inEmployeeUse = false;
  AtmMachine = nullptr;
}

bool AtmOfficer::ClaimNextAtm() {
  game::AtmMachine* atm = BankManager::instance ? BankManager::instance->GetATMachineWithLowBalance() : nullptr;
  // The previous claim is overwritten, with null when nothing is low, and its inEmployeeUse flag
  // is left as it was. A caller that still holds an ATM has to clear the flag first, as
  // RefillingCash does.
  AtmMachine = atm;
  if (!atm) return false;
  workPoint = atm->atmServingPoint ? atm->atmServingPoint : engine::Ref<engine::GameObject>(atm->gameObject());
  ChangeEmployeeState(Employeestate::MovingToWorkPlace);
  return true;
}

void AtmOfficer::RoleStep() {
  static constexpr engine::StateSteps<Employeestate, AtmOfficer> kSteps{
      {{Employeestate::MovingToWorkPlace, &AtmOfficer::MoveToWorkPlace},
       {Employeestate::Waiting, &AtmOfficer::WaitingForATMMachineLowBalance},
       {Employeestate::Serving, &AtmOfficer::RefillingCash},
       {Employeestate::MovingToRestingPlace, &AtmOfficer::RestThenLook},
       {Employeestate::Rest, &AtmOfficer::WaitingForATMMachineLowBalance},
       {Employeestate::WaitingForWorkPlaceToUnlock, &AtmOfficer::WorkPlaceIsLocked}},
      engine::NothingToDoIn{Employeestate::Leaving, Employeestate::SwitchingAgentSurface} + kTripStates};
  kSteps.Run(*this, employeestate);
}

void AtmOfficer::MoveToWorkPlace() {
  if (!AtmMachine || !workPoint) {
    // The ATM went away on the way (sold or moved back into a box): look for the next one.
    AtmMachine = nullptr;
    workPoint = restPoint;
    ChangeEmployeeState(Employeestate::MovingToRestingPlace);
    return;
  }
  EnableAgent();
  if (!WalkToward(workPoint, kReach)) return;
  transform()->localRotation = workPoint->transform().rotation();
  ChangeEmployeeState(Employeestate::Serving);
}

void AtmOfficer::RestThenLook() {
  // The rest step runs first, so a claim made by the look after it has the last word on the state
  // and can turn the officer round before it reaches the rest point.
  MoveToRestArea();
  WaitingForATMMachineLowBalance();
}

void AtmOfficer::WaitingForATMMachineLowBalance() {
  if (CommunicationTimerRanOut()) ClaimNextAtm();
}

void AtmOfficer::RefillingCash() {
  servingTimer -= engine::GameTime().deltaTime();
  SetWorkerToWorking();
  if (servingTimer > 0) return;
  if (game::AtmMachine* atm = AtmMachine.get()) {
    const int cash = PlayerCash();
    // The lower bound can exceed the cash, hence the check below. Cash of 60 gives 100 and no
    // refill, 350 gives 350 and leaves 0, and 2500 gives 1000 and leaves 1500.
    const int amount = RefillAmount(cash);
    // The charge is taken only from cash the player has now; the claim may be old.
    if (cash >= amount) {
      atm->addCash(amount);
      ShowInstruction("ATM Cash Refilled!");
      if (HudCounters::instance) HudCounters::instance->UpdateCurrency(-amount);
      if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(-amount);
    }
    atm->inEmployeeUse = false;
  }
  AtmMachine = nullptr;
  if (!ClaimNextAtm()) {
    workPoint = restPoint;
    ChangeEmployeeState(Employeestate::MovingToRestingPlace);
  }
  SetWorkerToWalking();
  // The timer ended at or below zero, so without this reset the next ATM would be refilled on
  // arrival.
  servingTimer = servingTime;
}

}  // namespace game
