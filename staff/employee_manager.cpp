// The staff registry: departments, work places, hiring and re-creating staff, and their record.
#include "staff/employee_manager.h"

#include <algorithm>

#include "core/game_controller.h"
#include "core/record_saving.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "engine/core/transform.h"
#include "staff/atm_officer_manager.h"
#include "staff/employee.h"
#include "ui/employees_ui_manager.h"

namespace game {

// Keeps the departments, the figures now in the scene and their saved records. At start the
// records are loaded, a frame passes, each one is spawned, and only then is saving allowed. A hire
// adds a figure and a record; Employee::OnEndDuty removes both. Figure and list share one record
// object, so a change made through the figure is in the next save. Departments, people and places
// are addressed by index, and those indexes are checked before a list is read.
EmployeeManager* EmployeeManager::Instance = nullptr;
REGISTER_COMPONENT(EmployeeManager);

void EmployeeManager::ReadFields(engine::FieldReader& f) {
  f("departments", departments)("permeanentSpawnPointForEmployee", permeanentSpawnPointForEmployee);
}

void EmployeeManager::Awake() { engine::TakeNewestInstance(Instance, this); }
void EmployeeManager::OnDestroy() { engine::ReleaseInstance(Instance, this); }

void EmployeeManager::LoadData() {
  saveData = LoadRecordOrNew<EmplayeesSaveData>(EmplayeesSaveData::kKey);
  // Cleared first so a second load does not double the staff. Each entry is then copied into a
  // shared object that its figure can hold too.
  savedRecords_.clear();
  for (const EmployeeSavableData& r : saveData->savedEmployees)
    savedRecords_.push_back(std::make_shared<EmployeeSavableData>(r));
}

engine::Routine EmployeeManager::InitializeEmployeeData() {
  LoadData();
  co_await engine::NextFrame{};
  // Copies the pointers, not the records, so the figures still share the objects in savedRecords_.
  const auto records = savedRecords_;  // spawning never adds to the list, but keep the walk safe
  for (const auto& record : records) SpawnSavedEmployee(record);
  // Set after the last spawn: until then SaveData writes nothing, so a save during start cannot
  // replace the stored staff with a partial list.
  isDataInitialized = true;
  RegisterSaveAction([this] { return SaveData(); });
}

bool EmployeeManager::SaveData() {
  // Reports success, since having nothing to write yet is not a failed save.
  if (!isDataInitialized) return true;
  EmplayeesSaveData out;
  // Takes a snapshot by value. Records that could not be spawned are still in the list and are
  // written back too.
  for (const auto& r : savedRecords_) out.savedEmployees.push_back(*r);
  saveData = std::move(out);
  return SaveRecordOnceLoaded(isDataInitialized, saveData, EmplayeesSaveData::kKey);
}

// Gives null for any index out of range, so the -1 from DepartmentIndexOf can be passed straight
// in.
Departments* EmployeeManager::Department(int deptId) {
  return deptId >= 0 && deptId < static_cast<int>(departments.size()) ? &departments[static_cast<size_t>(deptId)]
                                                                       : nullptr;
}
const Departments* EmployeeManager::Department(int deptId) const {
  return const_cast<EmployeeManager*>(this)->Department(deptId);
}

// The pointer leads into the department's list and is meant for immediate use; a change to the
// list's size could leave it dangling.
DepartmentsWorkPlace* EmployeeManager::WorkPlace(int deptId, int workPlaceIndex) {
  Departments* dept = Department(deptId);
  if (!dept || workPlaceIndex < 0 || workPlaceIndex >= static_cast<int>(dept->departmentsWorkPlaces.size()))
    return nullptr;
  return &dept->departmentsWorkPlaces[static_cast<size_t>(workPlaceIndex)];
}

// The first department of that type wins if two share it.
int EmployeeManager::DepartmentIndexOf(EmployeeType type) const {
  for (size_t i = 0; i < departments.size(); ++i)
    if (departments[i].deptEmployeeType == type) return static_cast<int>(i);
  return -1;
}

namespace {
Employee* CreateFigure(const EmployeeData& person, engine::Transform* parent) {
  engine::GameObject* object = engine::Instantiate(person.emplyeePrefab.name, parent);
  if (!object) return nullptr;
  Employee* employee = object->GetComponent<Employee>();
  // A template without an Employee is destroyed again and null returned, so callers need one check
  // for both kinds of failure.
  if (!employee) {
    engine::log::Warning("Staff template '{}' has no employee; removed", person.emplyeePrefab.name);
    engine::Destroy(object);
  }
  return employee;
}
}  // namespace

Employee* EmployeeManager::SpawnSavedEmployee(std::shared_ptr<EmployeeSavableData> _emp) {
  if (!_emp) return nullptr;
  // The department is found by the record's type; an unknown type gives -1 and then a null
  // department.
  const int deptId = DepartmentIndexOf(static_cast<EmployeeType>(_emp->employeeType));
  Departments* dept = Department(deptId);
  if (!dept) {
    engine::log::Warning("Staff record of type {} matches no department; kept unchanged", _emp->employeeType);
    return nullptr;
  }
  const int people = static_cast<int>(dept->avlEmployees.size());
  const int places = static_cast<int>(dept->departmentsWorkPlaces.size());
  // With 3 people and 2 places, ids 0 to 2 and places 0 to 1 pass. A record outside that gets no
  // figure but stays in the saved list.
  if (_emp->employeeId < 0 || _emp->employeeId >= people || _emp->workPointIndex < 0 ||
      _emp->workPointIndex >= places) {
    engine::log::Warning("Staff record (type {}, person {}, place {}) is out of range; kept unchanged",
                         _emp->employeeType, _emp->employeeId, _emp->workPointIndex);
    return nullptr;
  }
  const EmployeeData& person = dept->avlEmployees[static_cast<size_t>(_emp->employeeId)];
  engine::Transform* parent =
      permeanentSpawnPointForEmployee ? &permeanentSpawnPointForEmployee->transform() : nullptr;
  Employee* employee = CreateFigure(person, parent);
  if (!employee) return nullptr;
  // Passes the record itself, not a copy. It is already in savedRecords_, so unlike a new hire it
  // is not added here.
  employee->OnSpawn(_emp, {deptId, _emp->workPointIndex}, person.servingTime, person.managerCommunicationDelay);
  spawnedEmployees.push_back(employee);
  return employee;
}

Employee* EmployeeManager::SpawnNewEmployee(int departmentId, int emloyeeId, int workPlaceIndex,
                                            float dutyTimeInDays) {
  Departments* dept = Department(departmentId);
  // Checks just that the person and the place exist. Whether the place is free and unlocked is up
  // to the caller, for instance through GetWorkplaceIndex.
  if (!dept || emloyeeId < 0 || emloyeeId >= static_cast<int>(dept->avlEmployees.size()) ||
      !WorkPlace(departmentId, workPlaceIndex)) {
    engine::log::Warning("Hire of person {} on place {} of department {}: no such person or place", emloyeeId,
                         workPlaceIndex, departmentId);
    return nullptr;
  }
  auto record = std::make_shared<EmployeeSavableData>();
  record->departmentID = departmentId;
  record->employeeType = static_cast<int>(dept->deptEmployeeType);
  record->employeeId = emloyeeId;
  record->workPointIndex = workPlaceIndex;
  record->isPermanent = false;
  record->employeeState = static_cast<int>(dept->defaultState);
  const int day = GameController::instance ? GameController::instance->dayCycleMinutes : 4;
  // Example: a cycle of 4 and 2 days give 4 * 2 * 60 = 480 seconds, which DutyClockText shows as
  // "2D : 0H : 0M".
  record->remDutyTime = static_cast<float>(day) * dutyTimeInDays * 60.f;

  const EmployeeData& person = dept->avlEmployees[static_cast<size_t>(emloyeeId)];
  Employee* employee = CreateFigure(person, nullptr);
  // Nothing has been added to either list yet, so a failed creation leaves no record of a person
  // who is not there.
  if (!employee) return nullptr;
  employee->OnSpawn(record, {departmentId, workPlaceIndex}, person.servingTime, person.managerCommunicationDelay);
  spawnedEmployees.push_back(employee);
  savedRecords_.push_back(record);
  if (EmployeesUIManager::instance) EmployeesUIManager::instance->OnSpawnNewEmployee(person, employee);
  if (departmentId == kATMOfficerDept && ATMOfficerManager::instance)
    ATMOfficerManager::instance->DisableAtmOfficerRV(workPlaceIndex);
  return employee;
}

// A type without a department or an index out of range is ignored silently.
void EmployeeManager::SetDeptWorkPlaceLockState(EmployeeType deptType, int workPlaceIndex, bool _isUnlocked) {
  if (DepartmentsWorkPlace* place = WorkPlace(DepartmentIndexOf(deptType), workPlaceIndex))
    place->isUnlocked = _isUnlocked;
}

bool EmployeeManager::IsDeptWorkPlaceUnlocked(EmployeeType deptType, int workPlaceIndex) const {
  return IsWorkplaceUnlocked(DepartmentIndexOf(deptType), workPlaceIndex);
}

int EmployeeManager::GetWorkplaceIndex(int _deptIndex) const {
  const Departments* dept = Department(_deptIndex);
  if (!dept) return -1;
  for (size_t i = 0; i < dept->departmentsWorkPlaces.size(); ++i) {
    const DepartmentsWorkPlace& p = dept->departmentsWorkPlaces[i];
    // Security guard places count as available even while locked; in other departments a place
    // must be unlocked. The lowest free index is taken, and -1 means none or no such department.
    if (!p.isOccupied && (p.isUnlocked || _deptIndex == kSecurityGuardDept)) return static_cast<int>(i);
  }
  return -1;
}

bool EmployeeManager::IsWorkplaceUnlocked(int deptId, int workplaceIndex) const {
  const DepartmentsWorkPlace* p = const_cast<EmployeeManager*>(this)->WorkPlace(deptId, workplaceIndex);
  return p && p->isUnlocked;
}

// A place that does not exist also gives false, so this alone does not show that a place can be
// used.
bool EmployeeManager::IsWorkplaceOccupied(int deptId, int workplaceIndex) const {
  const DepartmentsWorkPlace* p = const_cast<EmployeeManager*>(this)->WorkPlace(deptId, workplaceIndex);
  return p && p->isOccupied;
}

// More than a question: on success the employee has already been moved. Returning straight after
// the first match keeps it from claiming a second place.
bool EmployeeManager::isWorkPlaceFreeAndUnlockYet(int deptId, Employee* employee) {
  Departments* dept = Department(deptId);
  if (!dept || !employee) return false;
  for (size_t i = 0; i < dept->departmentsWorkPlaces.size(); ++i) {
    DepartmentsWorkPlace& p = dept->departmentsWorkPlaces[i];
    if (!p.isUnlocked || p.isOccupied) continue;
    // Must come before ReassignData, whose OnSpawn replaces the work place reference. Until then
    // the role can still unregister from the old place, and Get still finds the old flag to clear.
    employee->UnRegisterWithWorkManager();
    if (DepartmentsWorkPlace* old = employee->deptWorkPlaceRefs.Get()) old->isOccupied = false;
    ReassignData(deptId, static_cast<int>(i), employee);
    return true;
  }
  return false;
}

// The employee keeps its own record (its duty, its person, its place in the saved list) and moves
// to the new place, so it still leaves on time, can be fired and is saved where it now works.
void EmployeeManager::ReassignData(int departmentId, int workPlaceIndex, Employee* _employeeScript) {
  Departments* dept = Department(departmentId);
  if (!dept || !_employeeScript || !WorkPlace(departmentId, workPlaceIndex)) return;
  std::shared_ptr<EmployeeSavableData> record = _employeeScript->savableData;
  if (!record) record = std::make_shared<EmployeeSavableData>();
  record->employeeType = static_cast<int>(dept->deptEmployeeType);
  record->departmentID = departmentId;
  record->workPointIndex = workPlaceIndex;
  record->employeeState = static_cast<int>(dept->defaultState);
  // Example: id 5 among 3 people is clamped to 2, for reading the times only; the record keeps its
  // 5. The inner max keeps the upper bound from going below 0 when the list is empty.
  const int personIndex = std::clamp(record->employeeId, 0, std::max(0, static_cast<int>(dept->avlEmployees.size()) - 1));
  // With nobody authored in the department, the figure keeps its present times and the list is not
  // indexed.
  const float serving = dept->avlEmployees.empty() ? _employeeScript->servingTime
                                                   : dept->avlEmployees[static_cast<size_t>(personIndex)].servingTime;
  const float delay = dept->avlEmployees.empty()
                          ? _employeeScript->managerCommunicationDelay
                          : dept->avlEmployees[static_cast<size_t>(personIndex)].managerCommunicationDelay;
  // Marks the new place occupied and resets points, timers and state. The figure is already in
  // spawnedEmployees, so it is not added again.
  _employeeScript->OnSpawn(record, {departmentId, workPlaceIndex}, serving, delay);
}

void EmployeeManager::OnRemoveEmployee(Employee* _employee) {
  // Also sweeps out references that have become empty.
  std::erase_if(spawnedEmployees, [&](const engine::Ref<Employee>& e) { return !e || e.get() == _employee; });
}

void EmployeeManager::OnRemoveEmployeeData(const std::shared_ptr<EmployeeSavableData>& _data) {
  // Compares pointers, not contents, so another record with the same values stays.
  std::erase(savedRecords_, _data);
}

Employee* EmployeeManager::GetEmployeeByDeptIdAndWorkPlace(int departmentId, int workPlaceId) const {
  if (!const_cast<EmployeeManager*>(this)->WorkPlace(departmentId, workPlaceId)) return nullptr;
  // Permanent staff are passed over, so they are neither found here nor dismissed through
  // GetEmployeeIdByDeptId. Figures without a record cannot match.
  for (const auto& e : spawnedEmployees)
    if (e && !e->isPermanent && e->departmentId == departmentId && e->savableData &&
        e->savableData->workPointIndex == workPlaceId)
      return e.get();
  return nullptr;
}

// Ends the duty of the employee it finds, not just a lookup. Reading the id afterwards works
// because OnEndDuty starts the walk out and TickLeaving destroys the object later.
int EmployeeManager::GetEmployeeIdByDeptId(int departmentId, int workPlaceId) {
  Employee* e = GetEmployeeByDeptIdAndWorkPlace(departmentId, workPlaceId);
  if (!e) return -1;
  e->OnEndDuty();
  return e->employeeId;
}

// Compares the id on the figure, not the one in its record. Someone whose duty has ended no longer
// counts, even while still walking out.
bool EmployeeManager::isAlreadyEmployeedSpawnedWithId(int deptId, int empId) const {
  return std::any_of(spawnedEmployees.begin(), spawnedEmployees.end(),
                     [&](const engine::Ref<Employee>& e) { return e && e->departmentId == deptId && e->employeeId == empId; });
}

}  // namespace game
