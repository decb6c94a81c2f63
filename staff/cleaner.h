// Cleaner: a hired cleaner that walks circuits over the bank's trash points while the bank is dirty.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "staff/employee.h"

namespace game {

// Holds a cleaner's circuit between steps. DirtyScreenAssignment resets CleanerworkPoints,
// roamPoints and waitToPick together, and CleaningScreen advances them, so code that changes one
// has to keep the others in step.
class Cleaner : public Employee {
 public:
  std::string employeeName = "Cleaner";
  // A copy of the bank's flag from the last check, so it can lag behind the bank while a circuit
  // is under way.
  bool dirtyBank = false;
  bool isOnTopFloor = false;
  bool movingToStairs = false;
  engine::Vec3 stairsPoint{0, 0, 0};
  int workPlaceIndex = -1;
  int roamPoints = 0;
  std::vector<engine::Ref<engine::GameObject>> CleanerworkPoints;
  // Seconds left at the current point; an assignment replaces this starting value.
  float waitToPick = 2;
  bool startWaitToPick = false;
  bool workSpaceUnlockCheck = false;

  void ReadFields(engine::FieldReader& f) override;
  void OnSpawn(std::shared_ptr<EmployeeSavableData> data, DeptWorkPlaceRef workPlace, float _servingTime,
               float _managerCommunicationDelay) override;
  void SetPosition() override { PlaceByState(); }
  void RegisterWithWorkManager() override;
  void UnRegisterWithWorkManager() override;
  void OnHoverItems() override { ShowHoverName(employeeName, -1); }


  void MoveToWorkPlace();
  void MoveToRestArea();
  void WaitingForDirtyScreen();
  void CleaningScreen();
  void DirtyScreenAssignment();

 protected:
  void RoleStep() override;

 private:
  void RestThenLook();
};

}  // namespace game
