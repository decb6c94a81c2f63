// The store cashier's spawn, registration at its till and its walk between work and rest.
#include "staff/cashier.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/state_steps.h"
#include "engine/core/time.h"
#include "store/cash_counter_manager.h"
#include "store/till_objects.h"
#include "store/super_store_manager.h"

namespace game {

// Takes the cashier from spawn to its till and then alternates between Waiting and Serving.
// WaitForShopper starts serving when the till has a customer, the player is away and this cashier
// is the one recorded there. ServeShopper then acts once per servingTime, scanning a product or
// taking the payment. The till is looked up again by work place index on each step, so both steps
// see its current state.
REGISTER_COMPONENT(Cashier);

namespace {
constexpr float kRefaceDelay = 0.2f;
}  // namespace

void Cashier::ReadFields(engine::FieldReader& f) {
  Employee::ReadFields(f);
  f("employeeName", employeeName);
}

void Cashier::OnSpawn(std::shared_ptr<EmployeeSavableData> data, DeptWorkPlaceRef workPlace, float _servingTime,
                      float _managerCommunicationDelay) {
  Employee::OnSpawn(std::move(data), std::move(workPlace), _servingTime, _managerCommunicationDelay);
  SettleAtSpawn();
  SetWorkerToWalking();
}

void Cashier::RegisterWithWorkManager() {
  if (SuperStoreManager::instance) SuperStoreManager::instance->AddCashierToCounter(WorkPlace(), this);
}

void Cashier::UnRegisterWithWorkManager() {
  if (SuperStoreManager::instance) SuperStoreManager::instance->RemoveCashierFromCounter(WorkPlace());
}

void Cashier::RoleStep() {
  static constexpr engine::StateSteps<Employeestate, Cashier> kSteps{
      {{Employeestate::MovingToWorkPlace, &Cashier::MoveToWorkPlace},
       {Employeestate::Waiting, &Cashier::WaitForShopper},
       {Employeestate::Serving, &Cashier::ServeShopper},
       {Employeestate::MovingToRestingPlace, &Cashier::MoveToRestArea},
       {Employeestate::WaitingForWorkPlaceToUnlock, &Cashier::WorkPlaceIsLocked}},
      engine::NothingToDoIn{Employeestate::Rest, Employeestate::Leaving,
                            Employeestate::SwitchingAgentSurface} +
          kTripStates};
  kSteps.Run(*this, employeestate);
}

void Cashier::MoveToWorkPlace() {
  if (!WalkToward(workPoint, kArriveDistance)) return;
  DisableAgent();
  ChangeEmployeeState(Employeestate::Waiting);
  PlaceAt(workPoint);
  StartRoutine(FaceWorkPointSoon());
}

CashCounterManager* Cashier::MyTill() const {
  SuperStoreManager* hub = SuperStoreManager::instance;
  // WorkPlace() is -1 without saved data, so the range check covers that case as well as an index
  // past the counters. Callers must handle the null.
  if (!hub || WorkPlace() < 0 || WorkPlace() >= static_cast<int>(hub->posCounters.size())) return nullptr;
  return hub->Till(WorkPlace());
}

void Cashier::WaitForShopper() {
  const CashCounterManager* till = MyTill();
  if (!till || till->playerAtTill || !till->customer || till->cashier.get() != this) return;
  // A full servingTime passes before the first scan, whatever was left from an earlier shopper.
  servingTimer = servingTime;
  ChangeEmployeeState(Employeestate::Serving);
}

void Cashier::ServeShopper() {
  SetWorkerToWorking();
  CashCounterManager* till = MyTill();
  // If the player takes over or the customer goes, the partly elapsed beat is dropped, since
  // WaitForShopper refills the timer.
  if (!till || !till->customer || till->playerAtTill) {
    ChangeEmployeeState(Employeestate::Waiting);
    return;
  }
  servingTimer -= engine::GameTime().deltaTime();
  if (servingTimer > 0) return;
  servingTimer = servingTime;
  // With servingTime 2 and three unscanned products, scans fall at about 2, 4 and 6 seconds. The
  // beat at 8 takes the payment if the till has left CollectingItem by then, otherwise it passes
  // without effect.
  if (till->cashCounterState == CashCounter::CollectingItem) {
    // One product per beat; once all are scanned the till settles into taking the payment.
    for (const auto& product : till->customerItemsList)
      if (auto* item = product ? product->GetComponent<Superstoreitems>() : nullptr; item && !item->Scanned()) {
        item->OnCashierInteract(WorkPlace());
        return;
      }
    return;
  }
  till->UpdateAnimationForCustomerForCashier();
  till->OnCashierCheckOut();
  // Going back through Waiting makes the next customer pass the same till checks before serving
  // starts again.
  ChangeEmployeeState(Employeestate::Waiting);
}

engine::Routine Cashier::FaceWorkPointSoon() {
  co_await engine::Wait{kRefaceDelay};
  FaceLike(workPoint);
}

}  // namespace game
