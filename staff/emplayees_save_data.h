// EmplayeesSaveData (employees' save data): the staff record saved under "EmployeesData", one entry per hired employee.
#pragma once
#include <vector>

namespace game {

struct EmployeeSavableData {
  static constexpr const char* kClassName = "EmployeeSavableData";
  int employeeType = 0;
  int employeeId = 0;
  int employeeState = 0;
  int workPointIndex = 0;
  float remDutyTime = 0;
  int departmentID = 0;
  bool isPermanent = false;
  template <class V>
  void Describe(V& v) {
    v("employeeType", employeeType);
    v("employeeId", employeeId);
    v("employeeState", employeeState);
    v("workPointIndex", workPointIndex);
    v("remDutyTime", remDutyTime);
    v("departmentID", departmentID);
    v("isPermanent", isPermanent);
  }
};

struct EmplayeesSaveData {
  static constexpr const char* kClassName = "EmplayeesSaveData";
  static constexpr const char* kKey = "EmployeesData";  // the key its file is saved under
  std::vector<EmployeeSavableData> savedEmployees;
  template <class V>
  void Describe(V& v) {
    v("savedEmployees", savedEmployees);
  }
};

}  // namespace game
