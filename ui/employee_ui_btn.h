// EmployeeUIBtn: one row of the staff tab: an employee's role, tag, portrait, live duty and fire button.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "staff/departments.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class Employee;

class EmployeeUIBtn : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> employeeHeading;
  engine::Ref<engine::Text> tagText;
  engine::Ref<engine::Image> employeeTagImg;
  engine::Ref<engine::Image> employeeDisplayImg;
  engine::Ref<engine::Text> remTimeText;
  engine::Ref<engine::GameObject> fireBtn;
  engine::Ref<Employee> employeeRef;
  int deptPanelIndex = 0;
  bool isInitialized = false;

  void ReadFields(engine::FieldReader& f) override;
  void Update() override;

  void InitializeEmployeeBtn(Employee* _employeeRef, const EmployeeData& _data, int _deptIndex);
  void OnFirePressed();
  void OnFireEmployee();
  void RemoveBtn();

 private:
  bool removed_ = false;
};

}  // namespace game
