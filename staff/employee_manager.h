// EmployeeManager: the staff registry: departments and work places, the hired staff and their saved record.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "staff/departments.h"
#include "staff/emplayees_save_data.h"
#include "staff/employee_type.h"

namespace engine {
class GameObject;
}

namespace game {

class Employee;

class EmployeeManager : public engine::Behaviour {
 public:
  static EmployeeManager* Instance;

  std::vector<Departments> departments;  // authored, in the fixed department order
  std::vector<engine::Ref<Employee>> spawnedEmployees;
  engine::Ref<engine::GameObject> permeanentSpawnPointForEmployee;
  // The record as last loaded or saved; the live records are `savedRecords`.
  std::optional<EmplayeesSaveData> saveData;
  bool isDataInitialized = false;

  // The fixed department indexes.
  static constexpr int kServiceOfficerDept = 0, kSecurityGuardDept = 1, kCashierOfficerDept = 2, kTellerDept = 3,
                       kOperationsOfficerDept = 4, kCleanerDept = 5, kTechnicianDept = 6, kATMOfficerDept = 7;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;

  engine::Routine InitializeEmployeeData();
  void LoadData();
  bool SaveData();
  Employee* SpawnNewEmployee(int departmentId, int emloyeeId, int workPlaceIndex, float dutyTimeInDays);
  Employee* SpawnSavedEmployee(std::shared_ptr<EmployeeSavableData> _emp);

  void SetDeptWorkPlaceLockState(EmployeeType deptType, int workPlaceIndex, bool _isUnlocked);
  int GetWorkplaceIndex(int _deptIndex) const;
  bool IsWorkplaceUnlocked(int deptId, int workplaceIndex) const;
  // Unlocked place of the employee's department's first department of `deptType`; false for none.
  bool IsDeptWorkPlaceUnlocked(EmployeeType deptType, int workPlaceIndex) const;
  bool IsWorkplaceOccupied(int deptId, int workplaceIndex) const;
  bool isWorkPlaceFreeAndUnlockYet(int deptId, Employee* employee);
  void ReassignData(int departmentId, int workPlaceIndex, Employee* _employeeScript);

  void OnRemoveEmployee(Employee* _employee);
  void OnRemoveEmployeeData(const std::shared_ptr<EmployeeSavableData>& _data);

  Employee* GetEmployeeByDeptIdAndWorkPlace(int departmentId, int workPlaceId) const;
  int GetEmployeeIdByDeptId(int departmentId, int workPlaceId);
  bool isAlreadyEmployeedSpawnedWithId(int deptId, int empId) const;

  // Department and place lookups; nullptr when an index is out of range.
  Departments* Department(int deptId);
  const Departments* Department(int deptId) const;
  DepartmentsWorkPlace* WorkPlace(int deptId, int workPlaceIndex);
  // Index of the first department of that type, or -1.
  int DepartmentIndexOf(EmployeeType type) const;
  // The live saved records, one per hired employee plus records kept from a damaged load.
  const std::vector<std::shared_ptr<EmployeeSavableData>>& savedRecords() const { return savedRecords_; }

 private:
  std::vector<std::shared_ptr<EmployeeSavableData>> savedRecords_;
};

}  // namespace game
