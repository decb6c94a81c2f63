// Reading the authored departments, and the roles' display names.
#include "staff/departments.h"

namespace game {

// Connects the authored staff data to the structs that hold it, and turns a role into text. Each
// ReadFields passes pairs of field name and member to the reader, so the quoted names, odd
// spellings included, are the ones the data must use. The two switch functions map a role to its
// identifier or to its readable title.
void EmployeeData::ReadFields(engine::FieldReader& f) {
  f("employeeId", employeeId)("employeeType", employeeType)("hiringCosts", hiringCosts)("unlockLevel", unlockLevel);
  f("employeeTag", employeeTag)("tagSprite", tagSprite)("displayImg", displayImg)("servingTime", servingTime);
  f("managerCommunicationDelay", managerCommunicationDelay)("empDescription", empDescription);
  f("emplyeePrefab", emplyeePrefab);
}

// Binds the four points and leaves out isOccupied and isUnlocked, which start false until a spawn
// or an unlock sets them.
void DepartmentsWorkPlace::ReadFields(engine::FieldReader& f) {
  f("workPoint", workPoint)("spawnPoint", spawnPoint)("restPoint", restPoint)("leavingPoint", leavingPoint);
}

// The order of both lists matters: saved records refer to people and work places by index.
void Departments::ReadFields(engine::FieldReader& f) {
  f("deptName", deptName)("reqLevel", reqLevel)("deptEmployeeType", deptEmployeeType)("defaultState", defaultState);
  f("avlEmployees", avlEmployees)("departmentsWorkPlaces", departmentsWorkPlaces);
}

const char* EmployeeTypeName(EmployeeType type) {
  switch (type) {
    case EmployeeType::ServiceOfficer: return "ServiceOfficer";
    case EmployeeType::CashierOfficer: return "CashierOfficer";
    case EmployeeType::OperationsOfficer: return "OperationsOfficer";
    case EmployeeType::Teller: return "Teller";
    case EmployeeType::StoreRestocker: return "StoreRestocker";
    case EmployeeType::SecurityGuard: return "SecurityGuard";
    case EmployeeType::Cleaner: return "Cleaner";
    case EmployeeType::Technician: return "Technician";
    case EmployeeType::ATMOfficer: return "ATMOfficer";
  }
  // Reached for a value outside the enum, which a role cast from a saved number can be.
  return "Employee";
}

const char* EmployeeTypeTitle(EmployeeType type) {
  switch (type) {
    case EmployeeType::ServiceOfficer: return "Service Officer";
    case EmployeeType::CashierOfficer: return "Cashier Officer";
    case EmployeeType::OperationsOfficer: return "Operations Officer";
    case EmployeeType::Teller: return "Teller";
    case EmployeeType::StoreRestocker: return "Store Cashier";  // the store's till worker
    case EmployeeType::SecurityGuard: return "Security Guard";
    case EmployeeType::Cleaner: return "Cleaner";
    case EmployeeType::Technician: return "Technician";
    case EmployeeType::ATMOfficer: return "ATM Officer";
  }
  return "Employee";
}

}  // namespace game
