// The store cashier's spawn, registration at its till and its walk between work and rest.
#include "staff/cashier.h"

#include "engine/core/component_registry.h"
#include "engine/core/state_steps.h"
#include "store/super_store_manager.h"

namespace game {

REGISTER_COMPONENT(Cashier);

namespace {
constexpr float kRefaceDelay = 0.2f;
}  // namespace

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
       {Employeestate::MovingToRestingPlace, &Cashier::MoveToRestArea},
       {Employeestate::WaitingForWorkPlaceToUnlock, &Cashier::WorkPlaceIsLocked}},
      engine::NothingToDoIn{Employeestate::Waiting, Employeestate::Serving, Employeestate::Rest, Employeestate::Leaving,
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

engine::Routine Cashier::FaceWorkPointSoon() {
  co_await engine::Wait{kRefaceDelay};
  FaceLike(workPoint);
}

}  // namespace game
