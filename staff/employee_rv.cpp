// Hire placeholders: the offer on hover, counting watched videos and the hire at the last one.
#include "staff/employee_rv.h"

#include <fmt/format.h>

#include "core/game_events.h"
#include "core/game_manager.h"
#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/graphics/text_mesh.h"
#include "staff/atm_officer_manager.h"
#include "staff/cashier_manager.h"
#include "staff/cleaner_manager.h"
#include "staff/employee_manager.h"
#include "staff/operation_officer_manager.h"
#include "staff/serviceofficer_manager.h"
#include "staff/technician_manager.h"
#include "staff/teller_manager.h"
#include "ui/ui_controller.h"

namespace game {

// Turns watched videos into a hired employee. A hover or an interaction opens the hiring panel
// with two callbacks, and each success callback adds one to totalRVWatched. While the count is
// below requiredRVToUnlock only the label changes; the call that reaches it spawns the employee
// through EmployeeManager, hides the placeholder through its role's manager and starts the count
// again. Person() supplies the employee data and the role from the registry, so it has to have
// found its department before the offer or the hire can rely on them.
REGISTER_COMPONENT(EmployeeRV);

void EmployeeRV::ReadFields(engine::FieldReader& f) {
  f("employeeName", employeeName)("requiredRVToUnlock", requiredRVToUnlock)("canvas", canvas);
  f("employeeId", employeeData.employeeId)("deptIndex", deptIndex)("workPlaceIndex", workPlaceIndex)("dutyTime", dutyTime);
  f("remaningAdsText", remaningAdsText)("deptEmployeeType", deptEmployeeType);
}

void EmployeeRV::Start() { Person(); }

const EmployeeData& EmployeeRV::Person() {
  // The flag is set only once the registry and the department are found, so an early call returns
  // the authored data and a later one tries again.
  if (personTaken_) return employeeData;
  if (const EmployeeManager* registry = EmployeeManager::Instance)
    if (const Departments* dept = registry->Department(deptIndex)) {
      personTaken_ = true;
      const int id = employeeData.employeeId;
      // An id outside the department's list keeps the authored data, yet the role below is still
      // taken from the department.
      if (id >= 0 && id < static_cast<int>(dept->avlEmployees.size())) employeeData = dept->avlEmployees[static_cast<size_t>(id)];
      deptEmployeeType = dept->deptEmployeeType;
    }
  return employeeData;
}

void EmployeeRV::OnEnable() {
  // Later enables must not write the full requirement over a partly counted label: with 1 of 3
  // watched it keeps showing 2.
  if (shownOnce_) return;
  shownOnce_ = true;
  if (remaningAdsText) remaningAdsText->text = std::to_string(requiredRVToUnlock);
  SetEmployeeToIdle();
}

void EmployeeRV::OpenOffer() {
  // StoreRestocker has no hire offer, and HideAndName has no notice for it either.
  if (deptEmployeeType == EmployeeType::StoreRestocker || !UIController::instance) return;
  UIController::instance->EnableHiringPanel(
      deptEmployeeType, employeeName, dutyTime, requiredRVToUnlock, [this](const std::string&) { EmployeeRVSuceess(); },
      [this](const std::string&) { EmploeeRVFailure(); });
}

void EmployeeRV::OnHoverItems() { OpenOffer(); }
void EmployeeRV::OnInteract() { OpenOffer(); }
void EmployeeRV::TurnOffOutline() {
  if (UIController::instance) UIController::instance->OnCloseHiringRV();
}

void EmployeeRV::updateUI() {
  if (remaningAdsText) remaningAdsText->text = std::to_string(requiredRVToUnlock - totalRVWatched);
}

void EmployeeRV::SetEmployeeToIdle() {
  if (!animator) animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
  if (animator) animator->SetInteger("AnimationState", 0);
}

namespace {
struct HireNotice {
  const char* message;
  const char* event;
};

// Hides the placeholder at that place and returns the texts for the hire. A role whose manager is
// absent still gets its texts; StoreRestocker gets two nulls, which the caller checks before use.
HireNotice HideAndName(EmployeeType type, int place) {
  switch (type) {
    case EmployeeType::ServiceOfficer:
      if (auto* m = ServiceofficerManager::instance) m->DisableCashierRV(place);
      return {"Service Officer hired", "ServiceOfficerRVhired"};
    case EmployeeType::CashierOfficer:
      if (auto* m = CashierManager::instance) m->DisableCashierRV(place);
      return {"Cashier hired", "CashierRVhired"};
    case EmployeeType::OperationsOfficer:
      if (auto* m = OperationOfficerManager::instance) m->DisableCashierRV(place);
      return {"Operation Officer hired", "OperationOfficerRVhired"};
    case EmployeeType::Teller:
      if (auto* m = TellerManager::instance) m->DisableCashierRV(place);
      return {"Teller hired", "TellerRVhired"};
    case EmployeeType::SecurityGuard:
      // The guards keep their placeholders with the guards themselves.
      return {"Security Guard hired", "GuardRVhired"};
    case EmployeeType::Cleaner:
      if (auto* m = CleanerManager::instance) m->DisableCleanerRV(place);
      return {"Cleaner hired", "CleanerRVhired"};
    case EmployeeType::Technician:
      if (auto* m = TechnicianManager::instance) m->DisableTechnicianRV(place);
      return {"Technician hired", "TechnicianRVhired"};
    case EmployeeType::ATMOfficer:
      if (auto* m = ATMOfficerManager::instance) m->DisableAtmOfficerRV(place);
      return {"ATM Officer hired", "AtmOfficerRVhired"};
    case EmployeeType::StoreRestocker: break;
  }
  return {nullptr, nullptr};
}
}  // namespace

void EmployeeRV::EmployeeRVSuceess() {
  ++totalRVWatched;
  // With 3 required, the first two calls leave totals of 1 and 2 and labels of 2 and 1; the third
  // passes on to the hire.
  if (totalRVWatched < requiredRVToUnlock) {
    updateUI();
    return;
  }
  if (EmployeeManager::Instance)
    EmployeeManager::Instance->SpawnNewEmployee(deptIndex, employeeData.employeeId, workPlaceIndex, dutyTime);
  const HireNotice notice = HideAndName(deptEmployeeType, workPlaceIndex);
  if (notice.message) ShowInstruction(notice.message);
  if (notice.event) LogEvent(notice.event);
  // Cleared before updateUI(), so the label goes back to the full requirement instead of showing
  // 0.
  totalRVWatched = 0;
  LogEvent(fmt::format("EmpHrRV_{}", static_cast<int>(employeeData.employeeType)));
  updateUI();
}

}  // namespace game
