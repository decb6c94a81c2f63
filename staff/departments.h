// Departments: the authored staff departments, their hireable people and their work places.
#pragma once
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "engine/core/template_ref.h"
#include "staff/employee_type.h"
#include "staff/employeestate.h"

namespace engine {
class GameObject;
}

namespace game {

enum class CostType { Cash = 0, Blitz = 1, RV = 2 };

struct HiringCost {
  CostType type = CostType::Cash;
  float price = 0;
  void ReadFields(engine::FieldReader& f) { f("type", type)("price", price); }
};

// One hireable person. `employeeId` must equal its index in the department's `avlEmployees`.
struct EmployeeData {
  int employeeId = 0;
  EmployeeType employeeType = EmployeeType::ServiceOfficer;
  std::vector<HiringCost> hiringCosts;
  int unlockLevel = 1;
  std::string employeeTag;
  std::string tagSprite;
  std::string displayImg;
  float servingTime = 3;
  float managerCommunicationDelay = 2;
  std::string empDescription;
  engine::TemplateRef emplyeePrefab;

  // The price of the first hiring cost, whatever its type; 0 with none.
  float FirstPrice() const { return hiringCosts.empty() ? 0.f : hiringCosts.front().price; }
  void ReadFields(engine::FieldReader& f);
};

// A work place: its points, and run-time flags that are rebuilt at every start, never saved.
struct DepartmentsWorkPlace {
  engine::Ref<engine::GameObject> workPoint;
  engine::Ref<engine::GameObject> spawnPoint;
  engine::Ref<engine::GameObject> restPoint;
  engine::Ref<engine::GameObject> leavingPoint;
  bool isOccupied = false;
  bool isUnlocked = false;
  void ReadFields(engine::FieldReader& f);
};

struct Departments {
  std::string deptName;
  int reqLevel = 1;
  EmployeeType deptEmployeeType = EmployeeType::ServiceOfficer;
  Employeestate defaultState = Employeestate::MovingToWorkPlace;
  std::vector<EmployeeData> avlEmployees;
  std::vector<DepartmentsWorkPlace> departmentsWorkPlaces;
  void ReadFields(engine::FieldReader& f);
};

// The role's identifier as messages and events spell it ("CashierOfficer").
const char* EmployeeTypeName(EmployeeType type);
// The role's name as a person reads it on panels and hover labels ("Cashier Officer").
const char* EmployeeTypeTitle(EmployeeType type);

}  // namespace game
