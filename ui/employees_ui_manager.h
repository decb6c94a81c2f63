// EmployeesUIManager: the management panel's staff tab: hired staff by department, live duty, firing.
#pragma once
#include <string>
#include <vector>

#include "core/ui_label.h"
#include "engine/core/ref.h"
#include "engine/core/template_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "staff/departments.h"
#include "ui/dept_tab_ui.h"

namespace engine {
class GameObject;
class AudioSource;
}  // namespace engine

namespace game {

class Employee;
class EmployeeUIBtn;

struct StaffDeptReferences : DeptReferencesBase {};

class EmployeesUIManager : public DeptTabUI<StaffDeptReferences> {
 public:
  using DeptReferences = StaffDeptReferences;
  static EmployeesUIManager* instance;

  UiPanel firingConfirmPanel;
  engine::Ref<EmployeeUIBtn> curSelectedEmpBtn;

  void ReadFields(engine::FieldReader& f) override;
  void OnDestroy() override;

  void InitializeTab() override;
  void OnSelectBtn(int _index) override;
  void ResetPopUpPanels() override;
  void OnSpawnNewEmployee(const EmployeeData& _emp, Employee* _employee);
  void SetContainerLength(int _deptIndex, int _addition);
  void EnableConfirmationPanel(EmployeeUIBtn* _btnRef);
  void OnConfirmFire();
  void OnCloseFirePanel();

  // The rows' parent inside a department panel (the scroll list's content), or nullptr.
  engine::GameObject* RowsOf(int _deptIndex) const;
  int RowCount(int _deptIndex) const;

 private:
  EmployeeUIBtn* AddRow(int deptIndex, Employee* employee, const EmployeeData& data);
  int rowSerial_ = 0;  // keeps row and fire-button names unique for scripts
};

}  // namespace game
