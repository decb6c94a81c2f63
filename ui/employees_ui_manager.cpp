// The staff tab: department buttons and panels, rows for new hires, and the fire confirmation.
#include "ui/employees_ui_manager.h"

#include <fmt/format.h>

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
#include "ui/employee_ui_btn.h"
#include "ui/ui_controller.h"

namespace game {

EmployeesUIManager* EmployeesUIManager::instance = nullptr;
REGISTER_COMPONENT(EmployeesUIManager);

namespace {
engine::GameObject* Child(engine::GameObject* o, int index) {
  if (!o || index < 0 || index >= o->transform().childCount()) return nullptr;
  return o->transform().GetChild(index)->gameObject();
}

void SetLook(engine::GameObject* button, const std::vector<engine::Sprite>& sprites,
             const std::vector<engine::Color>& colors, size_t look) {
  if (!button) return;
  if (auto* image = button->GetComponent<engine::Image>(); image && look < sprites.size()) image->sprite = sprites[look];
  if (engine::GameObject* label = Child(button, 0))
    if (auto* text = label->GetComponent<engine::Text>(); text && look < colors.size()) text->color = colors[look];
}
}  // namespace

void EmployeesUIManager::ReadFields(engine::FieldReader& f) {
  f("deptBtnsContainer", deptBtnsContainer)("deptPanelsContainer", deptPanelsContainer);
  f("firingConfirmPanel", firingConfirmPanel)("deptBtnRef", deptBtnRef)("deptEmpBtnContainerRef", deptEmpBtnContainerRef);
  f("empBtnRef", empBtnRef)("deptBtnTextColors", deptBtnTextColors)("deptBtnsSprites", deptBtnsSprites);
  f("btnSound", btnSound);
}

void EmployeesUIManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void EmployeesUIManager::PlayButtonSound() {
  if (btnSound) btnSound->Play();
}

engine::GameObject* EmployeesUIManager::RowsOf(int _deptIndex) const {
  if (_deptIndex < 0 || _deptIndex >= static_cast<int>(deptRefs.size())) return nullptr;
  // The scroll list, its viewport, then the content holding the rows.
  return Child(Child(Child(deptRefs[static_cast<size_t>(_deptIndex)].deptContainerPanel.get(), 0), 0), 0);
}

int EmployeesUIManager::RowCount(int _deptIndex) const {
  engine::GameObject* rows = RowsOf(_deptIndex);
  return rows ? rows->transform().childCount() : 0;
}

void EmployeesUIManager::InitializeTab() {
  firingConfirmPanel.SetShown(false);
  deptRefs.clear();
  instance = this;
  const EmployeeManager* registry = EmployeeManager::Instance;
  if (!registry) return;
  for (size_t k = 0; k < registry->departments.size(); ++k) {
    const Departments& dept = registry->departments[k];
    const int index = static_cast<int>(k);
    DeptReferences ref;
    ref.deptType = dept.deptEmployeeType;
    ref.deptBtn = deptBtnRef ? engine::Instantiate(deptBtnRef.name, deptBtnsContainer ? &deptBtnsContainer->transform() : nullptr) : nullptr;
    if (ref.deptBtn) {
      ref.deptBtn->name = "StaffDept_" + std::to_string(k);
      SetLook(ref.deptBtn, deptBtnsSprites, deptBtnTextColors, 0);
      if (engine::GameObject* label = Child(ref.deptBtn, 0))
        if (auto* text = label->GetComponent<engine::Text>()) text->text = dept.deptName;
      if (auto* button = ref.deptBtn->GetComponent<engine::Button>())
        button->onClick.Subscribe(this, [this, index] { OnSelectDept(index); });
    }
    ref.deptContainerPanel = deptEmpBtnContainerRef
                                 ? engine::Instantiate(deptEmpBtnContainerRef.name,
                                                       deptPanelsContainer ? &deptPanelsContainer->transform() : nullptr)
                                 : nullptr;
    if (ref.deptContainerPanel) ref.deptContainerPanel->name = "StaffDeptPanel_" + std::to_string(k);
    deptRefs.push_back(ref);
    for (const auto& e : registry->spawnedEmployees) {
      if (!e || !e->savableData || e->savableData->employeeType != static_cast<int>(dept.deptEmployeeType)) continue;
      const int person = e->savableData->employeeId;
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
  row->name = "StaffRow_" + std::to_string(rows->transform().childCount() - 1);
  btn->InitializeEmployeeBtn(employee, data, deptIndex);
  return btn;
}

void EmployeesUIManager::OnSelectBtn(int _index) {
  if (_index == curDeptId) return;
  if (_index < 0 || _index >= static_cast<int>(deptRefs.size())) return;
  if (curDeptId >= 0 && curDeptId < static_cast<int>(deptRefs.size())) {
    DeptReferences& shown = deptRefs[static_cast<size_t>(curDeptId)];
    if (shown.deptContainerPanel) shown.deptContainerPanel->SetActive(false);
    SetLook(shown.deptBtn, deptBtnsSprites, deptBtnTextColors, 0);
  }
  curDeptId = _index;
  DeptReferences& next = deptRefs[static_cast<size_t>(_index)];
  if (next.deptContainerPanel) next.deptContainerPanel->SetActive(true);
  SetLook(next.deptBtn, deptBtnsSprites, deptBtnTextColors, 1);
  firingConfirmPanel.SetShown(false);
}

void EmployeesUIManager::ResetPopUpPanels() { firingConfirmPanel.SetShown(false); }

void EmployeesUIManager::OnSelectDept(int _index) {
  PlayButtonSound();
  OnSelectBtn(_index);
  if (GameManager::instance) GameManager::instance->CallFireBase(fmt::format("MngmtTab_{}", _index));
}

void EmployeesUIManager::OnSpawnNewEmployee(const EmployeeData& _emp, Employee* _employee) {
  if (!_employee || !_employee->savableData) return;
  for (size_t i = 0; i < deptRefs.size(); ++i) {
    if (static_cast<int>(deptRefs[i].deptType) != _employee->savableData->employeeType) continue;
    AddRow(static_cast<int>(i), _employee, _emp);
    SetContainerLength(static_cast<int>(i), 0);
    return;
  }
}

void EmployeesUIManager::SetContainerLength(int _deptIndex, int _addition) {
  if (_deptIndex < 0 || _deptIndex >= static_cast<int>(deptRefs.size())) return;
  engine::GameObject* panel = deptRefs[static_cast<size_t>(_deptIndex)].deptContainerPanel.get();
  const int n = RowCount(_deptIndex) + _addition;
  if (engine::GameObject* list = Child(panel, 0)) list->SetActive(n > 0);
  if (engine::GameObject* note = Child(panel, 1)) note->SetActive(n <= 0);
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
    if (UIController::instance) UIController::instance->DisplayInstructions("Employee Fired");
    curSelectedEmpBtn.reset();
    row->OnFireEmployee();
  }
}

void EmployeesUIManager::OnCloseFirePanel() {
  PlayButtonSound();
  firingConfirmPanel.SetShown(false);
}

}  // namespace game
