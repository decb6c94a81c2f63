// The staff tab: department buttons and panels, rows for new hires, and the fire confirmation.
#include "ui/employees_ui_manager.h"

#include <fmt/format.h>

#include "core/game_events.h"
#include "core/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "staff/employee.h"
#include "staff/employee_manager.h"
#include "ui/dept_tab_widgets.h"
#include "ui/employee_ui_btn.h"
#include "ui/hud_messages.h"

namespace game {

// Builds the staff tab once from the employee registry and then adds a row for each new hire
// reported to it. InitializeTab makes a button and panel per department and rows for staff already
// spawned; OnSpawnNewEmployee finds the department by role number. Row counts are not stored but
// read from the content's children, so SetContainerLength has to follow a change of rows to switch
// between list and empty note. Firing travels from a row to the confirmation panel and back
// through curSelectedEmpBtn.
EmployeesUIManager* EmployeesUIManager::instance = nullptr;
REGISTER_COMPONENT(EmployeesUIManager);


void EmployeesUIManager::ReadFields(engine::FieldReader& f) {
  ReadDeptTabFields(f);
  f("firingConfirmPanel", firingConfirmPanel);
}

void EmployeesUIManager::OnDestroy() { engine::ReleaseInstance(instance, this); }


engine::GameObject* EmployeesUIManager::RowsOf(int _deptIndex) const {
  if (_deptIndex < 0 || _deptIndex >= static_cast<int>(deptRefs.size())) return nullptr;
  // The scroll list, its viewport, then the content holding the rows.
  return DeptPanelEntries(deptRefs[static_cast<size_t>(_deptIndex)].deptContainerPanel.get());
}

int EmployeesUIManager::RowCount(int _deptIndex) const {
  engine::GameObject* rows = RowsOf(_deptIndex);
  return rows ? rows->transform().childCount() : 0;
}

void EmployeesUIManager::InitializeTab() {
  if (built_) return;
  built_ = true;
  firingConfirmPanel.SetShown(false);
  deptRefs.clear();
  // Published here, so code that tests instance finds the tab only once InitializeTab has run.
  instance = this;
  const EmployeeManager* registry = EmployeeManager::Instance;
  if (!registry) return;
  for (size_t k = 0; k < registry->departments.size(); ++k) {
    const Departments& dept = registry->departments[k];
    const int index = static_cast<int>(k);
    DeptReferences ref = MakeDept(k, "Staff", dept.deptName, dept.deptEmployeeType);
    // Has to precede the rows: AddRow finds the panel through deptRefs by this index.
    deptRefs.push_back(ref);
    for (const auto& e : registry->spawnedEmployees) {
      if (!e || !e->savableData || e->savableData->employeeType != static_cast<int>(dept.deptEmployeeType)) continue;
      const int person = e->savableData->employeeId;
      // The saved id is an index into the department's people; with three of them, ids 0 to 2 give
      // a row and others are skipped.
      if (person < 0 || person >= static_cast<int>(dept.avlEmployees.size())) continue;
      AddRow(index, e.get(), dept.avlEmployees[static_cast<size_t>(person)]);
    }
    if (ref.deptContainerPanel) ref.deptContainerPanel->SetActive(false);
    SetContainerLength(index, 0);
  }
}

EmployeeUIBtn* EmployeesUIManager::AddRow(int deptIndex, Employee* employee, const EmployeeData& data) {
  engine::GameObject* rows = RowsOf(deptIndex);
  if (!rows || !empBtnRef) return nullptr;
  engine::GameObject* row = engine::Instantiate(empBtnRef.name, &rows->transform());
  EmployeeUIBtn* btn = row ? row->GetComponent<EmployeeUIBtn>() : nullptr;
  if (!btn) return nullptr;
  // The serial runs on across departments and is not reset: if the first row is StaffRow_0_0, a
  // next one in department 1 is StaffRow_1_1.
  const std::string suffix = std::to_string(deptIndex) + "_" + std::to_string(rowSerial_++);
  row->name = "StaffRow_" + suffix;
  btn->InitializeEmployeeBtn(employee, data, deptIndex);
  if (btn->fireBtn) btn->fireBtn->name = "StaffFire_" + suffix;
  return btn;
}

void EmployeesUIManager::OnSelectBtn(int _index) {
  EnsureBuilt();
  // Choosing the department already shown, or an index out of range, leaves an open confirmation
  // as it is.
  if (_index == curDeptId || !ShowDept(_index)) return;
  firingConfirmPanel.SetShown(false);
}

void EmployeesUIManager::ResetPopUpPanels() {
  EnsureBuilt(); firingConfirmPanel.SetShown(false); }

void EmployeesUIManager::OnSpawnNewEmployee(const EmployeeData& _emp, Employee* _employee) {
  if (!_employee || !_employee->savableData) return;
  // Before the tab is built deptRefs is empty and no row is made here; InitializeTab takes its
  // rows from the registry's spawned staff.
  for (size_t i = 0; i < deptRefs.size(); ++i) {
    if (static_cast<int>(deptRefs[i].deptType) != _employee->savableData->employeeType) continue;
    AddRow(static_cast<int>(i), _employee, _emp);
    SetContainerLength(static_cast<int>(i), 0);
    return;
  }
}

void EmployeesUIManager::SetContainerLength(int _deptIndex, int _addition) {
  if (_deptIndex < 0 || _deptIndex >= static_cast<int>(deptRefs.size())) return;
  // The addition corrects the count for a change the children do not show yet: two rows with -1
  // count as one. Callers that alter the children first pass 0.
  ShowDeptPanelCount(deptRefs[static_cast<size_t>(_deptIndex)].deptContainerPanel.get(), RowCount(_deptIndex) + _addition);
}

void EmployeesUIManager::EnableConfirmationPanel(EmployeeUIBtn* _btnRef) {
  PlayButtonSound();
  curSelectedEmpBtn = _btnRef;
  firingConfirmPanel.SetShown(true);
}

void EmployeesUIManager::OnConfirmFire() {
  PlayButtonSound();
  firingConfirmPanel.SetShown(false);
  if (EmployeeUIBtn* row = curSelectedEmpBtn.get()) {
    ShowInstruction("Employee Fired");
    // Forgotten before firing, so confirming again finds no row to fire.
    curSelectedEmpBtn.reset();
    row->OnFireEmployee();
  }
}

void EmployeesUIManager::OnCloseFirePanel() {
  PlayButtonSound();
  firingConfirmPanel.SetShown(false);
}

}  // namespace game
