// Technician: a hired technician that claims broken ID scanners, repairs them in turn and rests.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "staff/employee.h"

namespace engine {
// Holds a repair worker's claim, timers and flags on top of Employee; RoleStep picks the step for
// the current state, and a private routine carries the timed repair.
class Transform;
}

namespace game {

class CardMachine;

class Technician : public Employee {
 public:
  std::string employeeName = "Technician";
  bool dirtyBank = false;
  bool isOnTopFloor = false;
  bool movingToStairs = false;
  engine::Vec3 stairsPoint{0, 0, 0};
  int workPlaceIndex = -1;
  int roamPoints = 0;
  std::vector<engine::Ref<engine::GameObject>> TechnicianworkPoints;
  float waitToPick = 2;
  bool startWaitToPick = false;
  engine::Ref<CardMachine> assignedScanner;
  bool isRepairing = false;
  float repairDuration = 15;
  float repairTimer = 0;
  float postSpawnWait = 2;
  // Turns true at the end of the first walk; from then on postSpawnTimer runs down before the
  // search for work begins.
  bool reachedWorkPoint = false;
  float postSpawnTimer = 0;
  // Keeps MoveToRest from restarting the walk for a worker already at rest; taking a job clears
  // it.
  bool alreadyInResting = false;
  float arriveTolerance = 0.08f;

  void ReadFields(engine::FieldReader& f) override;
  void OnSpawn(std::shared_ptr<EmployeeSavableData> data, DeptWorkPlaceRef workPlace, float _servingTime,
               float _managerCommunicationDelay) override;
  // The shared rule, except that Waiting places nothing.
  void SetPosition() override;
  void RegisterWithWorkManager() override;
  void UnRegisterWithWorkManager() override;
  void OnHoverItems() override { ShowHoverName(employeeName, -1); }
  // A worker switched off or removed gives its claim up, so the scanner can be taken by another.
  void OnDisable() override { ReleaseScanner(); }
  void OnDestroy() override { ReleaseScanner(); }

  engine::Transform* GetFixTargetTransform() const;
  void MoveToWorkPlaceAndHandleFlow();
  void TryAssignScanner();
  void StartRepair();
  void FinishRepair();
  void MoveToRest();
  void MoveToRestArea();
  void ServingTick() {}

 protected:
  void RoleStep() override;

 private:
  engine::Routine RepairRoutine();
  void RestLookingForScanners();
  void ReleaseScanner();
  engine::RoutineHandle repair_;
};

}  // namespace game
