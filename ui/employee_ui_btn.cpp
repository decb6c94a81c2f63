// A staff-tab row: live remaining duty, and firing its employee.
#include "ui/employee_ui_btn.h"

#include <fmt/format.h>

#include "core/game_controller.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "staff/employee.h"
#include "ui/employees_ui_manager.h"
#include "ui/hud_messages.h"

namespace game {

// Keeps one staff row in step with its employee: Update reads the saved record, rewrites the duty
// text, and drops the row once the employee is gone or has no duty time left. Firing takes two
// steps: the press hands this row to the staff tab for confirmation, and the tab then calls
// OnFireEmployee. Both endings go through RemoveBtn, which does its work once.
REGISTER_COMPONENT(EmployeeUIBtn);

void EmployeeUIBtn::ReadFields(engine::FieldReader& f) {
  f("employeeHeading", employeeHeading)("tagText", tagText)("employeeTagImg", employeeTagImg);
  f("employeeDisplayImg", employeeDisplayImg)("remTimeText", remTimeText)("fireBtn", fireBtn);
}

void EmployeeUIBtn::InitializeEmployeeBtn(Employee* _employeeRef, const EmployeeData& _data, int _deptIndex) {
  employeeRef = _employeeRef;
  deptPanelIndex = _deptIndex;
  isInitialized = true;
  if (employeeHeading) employeeHeading->text = EmployeeTypeTitle(_data.employeeType);
  if (tagText) tagText->text = _data.employeeTag;
  if (employeeTagImg) employeeTagImg->sprite = _data.tagSprite;
  if (employeeDisplayImg) employeeDisplayImg->sprite = _data.displayImg;
  const bool permanent = _employeeRef && _employeeRef->savableData && _employeeRef->savableData->isPermanent;
  if (fireBtn) {
    fireBtn->SetActive(!permanent);
    if (auto* button = fireBtn->GetComponent<engine::Button>()) button->onClick.Subscribe(this, [this] { OnFirePressed(); });
  }
}

void EmployeeUIBtn::Update() {
  if (!isInitialized || removed_) return;
  Employee* employee = employeeRef.get();
  // An employee already marked for destruction counts as gone, even though the reference still
  // resolves.
  if (!employee || employee->gameObject()->IsDestroyPending()) {
    RemoveBtn();
    return;
  }
  const EmployeeSavableData* record = employee->savableData.get();
  // Tested before the remaining time, or a permanent employee with no time left would lose the row
  // below.
  if (record && record->isPermanent) {
    if (remTimeText) remTimeText->text = "Hired Permanently";
    return;
  }
  if (record && record->remDutyTime > 0) {
    const int day = GameController::instance ? GameController::instance->dayCycleMinutes : 0;
    if (remTimeText) remTimeText->text = "Remaining Time:" + DutyClockText(record->remDutyTime, day);
    return;
  }
  RemoveBtn();
}

void EmployeeUIBtn::OnFirePressed() {
  if (EmployeesUIManager::instance) EmployeesUIManager::instance->EnableConfirmationPanel(this);
}

void EmployeeUIBtn::OnFireEmployee() {
  Employee* employee = employeeRef.get();
  if (!employee || removed_) return;
  // Either flag is enough to refuse, so the check also holds for an employee without a saved
  // record.
  if (employee->isPermanent || (employee->savableData && employee->savableData->isPermanent)) {
    ShowInstruction("Cannot fire this employee!");
    return;
  }
  // Type and id are read before OnEndDuty, so the event does not depend on what ending the duty
  // does to the record.
  const int type = employee->savableData ? employee->savableData->employeeType : static_cast<int>(employee->Type());
  const int id = employee->savableData ? employee->savableData->employeeId : employee->employeeId;
  employee->OnEndDuty();
  LogEvent(fmt::format("EmpFrd_{}_{}", type, id));
  RemoveBtn();
}

void EmployeeUIBtn::RemoveBtn() {
  if (removed_) return;
  // Set first, so Update and OnFireEmployee leave this row alone from here on, even if it lives
  // until the end of the frame.
  removed_ = true;
  // Out of the list at once, so rows removed in the same frame are counted right.
  gameObject()->transform().SetParent(nullptr);
  gameObject()->SetActive(false);
  // The row is already detached, so an addition of 0 is right: when the only row goes, the count
  // is 0 and the empty note appears.
  if (EmployeesUIManager::instance) EmployeesUIManager::instance->SetContainerLength(deptPanelIndex, 0);
  engine::Destroy(gameObject());
}

}  // namespace game
