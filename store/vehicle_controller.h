// VehicleController: the motel office's single-car guest loop. One car at a time drives its path to
// the office's kerb stop and lets out a guest; when that guest is back at the car, the car drives the
// path back out. A car is requested when the office opens at game start and after each guest's stay.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/template_ref.h"
#include "store/car_path.h"

namespace game {

class CustomerController;

class VehicleController : public engine::Behaviour {
 public:
  static VehicleController* instance;
  static constexpr float kPointReach = 0.1f;

  // Authored.
  engine::Ref<CustomerController> customerController;
  std::vector<engine::TemplateRef> carPrefabs;
  std::vector<engine::Ref<engine::GameObject>> startPositions;
  std::vector<CarPath> carPaths;
  float spawnInterval = 120;
  float speed = 5;
  float parkingTime = 10;  // kept as authored; the stay is the guest's own
  float rotationSpeed = 10;
  // The office takes guests from game start once the player has reached this level.
  int openAtLevel = 6;

  // Run time: per car index, the parked car may leave / has arrived.
  std::vector<bool> shouldLeaveParking;
  std::vector<bool> isCarReached;
  bool isOpen = false;
  bool carRequested = false;  // a request is counting down its interval
  engine::Ref<engine::GameObject> currentCar;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Requests the next car: it comes `spawnInterval` seconds later. A request made while one is
  // already counting down is the same request.
  void SpawnCar();
  // Requests the next car `seconds` from now (the guest leaving does not wait for it).
  void RequestCarAfter(float seconds);
  void ShouldLeaveparking(bool enable, int index);

 private:
  void OnGameStatus(bool started);
  engine::Routine SpawnCarRoutine();
  engine::Routine RequestAfter(float seconds);
  engine::Routine CarRun(int index);
  engine::Routine Drive(engine::Ref<engine::GameObject> car, std::vector<engine::Ref<engine::GameObject>> points);
  bool LeaveFlag(int index) const;
};

}  // namespace game
