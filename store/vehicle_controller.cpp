// The motel office's car: its request, its drive in and out, and the guest it brings.
#include "store/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "core/game_controller.h"
#include "core/player_data_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/singleton.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "store/customer.h"
#include "store/customer_controller.h"
#include "store/wheel_rotater.h"

namespace game {

// Runs the motel office's guest car as a chain of coroutines. Game start at a high enough level
// opens the office and leads through SpawnCar and a timed wait to CarRun, which creates the car,
// drives it in, asks customerController for a guest, waits for the leave flag and drives back out.
// carRequested merges requests made during a countdown, while currentCar holds a second run back
// until the earlier car is gone. CarRun does not ask for the next car itself; that takes a call to
// SpawnCar or RequestCarAfter.
REGISTER_COMPONENT(VehicleController);

VehicleController* VehicleController::instance = nullptr;

void VehicleController::ReadFields(engine::FieldReader& f) {
  f("customerController", customerController)("carPrefabs", carPrefabs)("startPositions", startPositions);
  f("carPaths", carPaths)("spawnInterval", spawnInterval)("speed", speed)("parkingTime", parkingTime);
  f("rotationSpeed", rotationSpeed)("openAtLevel", openAtLevel);
}

void VehicleController::Awake() {
  // A second controller gets no flags here, and OnGameStatus ignores it through its instance
  // check.
  if (!engine::KeepFirstInstance(instance, this)) return;
  // One flag per car template, and always the entry every run uses.
  const size_t cars = std::max<size_t>(carPrefabs.size(), 1);
  shouldLeaveParking.assign(cars, false);
  isCarReached.assign(cars, false);
}

void VehicleController::OnDestroy() { engine::ReleaseInstance(instance, this); }

void VehicleController::Start() {
  if (GameController::instance)
    GameController::instance->changeGameStatus.Subscribe(this, [this](bool started) { OnGameStatus(started); });
}

void VehicleController::OnGameStatus(bool started) {
  // Once open, further start signals do nothing. A start below the required level leaves isOpen
  // false, so a later start checks the level again.
  if (!started || isOpen || instance != this) return;
  if (CurrentPlayerLevel() < openAtLevel) {
    engine::log::Info("The motel office stays closed below level {}", openAtLevel);
    return;
  }
  isOpen = true;
  engine::log::Info("The motel office opens; its first car comes in {} s", spawnInterval);
  SpawnCar();
}

void VehicleController::SpawnCar() {
  if (carRequested) return;
  carRequested = true;
  StartRoutine(SpawnCarRoutine());
}

void VehicleController::RequestCarAfter(float seconds) {
  if (carRequested) return;
  carRequested = true;
  StartRoutine(RequestAfter(seconds));
}

engine::Routine VehicleController::RequestAfter(float seconds) {
  co_await engine::Wait{seconds};
  // Has to be cleared first, or SpawnCar would take this as a request already pending. The waits
  // add up: 30 s here plus the default spawnInterval of 120 brings the car after 150 s.
  carRequested = false;
  SpawnCar();
}

engine::Routine VehicleController::SpawnCarRoutine() {
  co_await engine::Wait{spawnInterval};
  // The countdown is over, so a new request is accepted even while this car is still on its run.
  carRequested = false;
  StartRoutine(CarRun(0));
  co_await engine::Wait{spawnInterval};
}

void VehicleController::ShouldLeaveparking(bool enable, int index) {
  if (index >= 0 && index < static_cast<int>(shouldLeaveParking.size()))
    shouldLeaveParking[static_cast<size_t>(index)] = enable;
}

// An index outside the list reads as "stay", so it can never send a car off.
bool VehicleController::LeaveFlag(int index) const {
  return index >= 0 && index < static_cast<int>(shouldLeaveParking.size()) && shouldLeaveParking[static_cast<size_t>(index)];
}

engine::Routine VehicleController::CarRun(int index) {
  const size_t i = static_cast<size_t>(index);
  if (i >= carPrefabs.size() || i >= startPositions.size() || !startPositions[i]) {
    engine::log::Error("The motel office has no car {} to send", index);
    co_return;
  }
  // One car at a time: a car still driving out is gone before the next is created.
  if (currentCar) co_await engine::WaitWhile{[this] { return static_cast<bool>(currentCar); }};
  // The flag is still raised from the previous stay; left that way, the new car would drive off as
  // soon as it arrived.
  ShouldLeaveparking(false, 0);
  engine::Ref<engine::GameObject> car =
      engine::Instantiate(carPrefabs[i].name, startPositions[i]->transform().position(), engine::Quat{1, 0, 0, 0});
  if (!car) co_return;
  currentCar = car;
  std::vector<engine::Ref<engine::GameObject>> path;
  // Without a path the car stays at its start position, and the guest gets out there.
  if (i < carPaths.size()) path = carPaths[i].pathPositions;
  std::erase_if(path, [](const engine::Ref<engine::GameObject>& p) { return !p; });
  co_await Drive(car, path);
  // Drive also ends when the car is destroyed on the way, so the reference is tested again before
  // use.
  if (!car) co_return;
  car->transform().SetRotation(engine::EulerDegrees({0, 180, 0}));
  SetWheelsTurning(car.get(), false);
  isCarReached[i] = true;
  engine::GameObject* stop = path.empty() ? startPositions[i].get() : path.back().get();
  Customer* guest = customerController ? customerController->SpawningCharacter(stop->transform().position()) : nullptr;
  if (guest) {
    guest->lastNodePosition = stop;
  } else {
    engine::log::Error("The motel office's car brought no guest; it drives off");
    // Raising the flag for the car itself ends the wait below at once; with no guest to come back,
    // it could otherwise stay parked and block later runs.
    ShouldLeaveparking(true, index);
  }
  co_await engine::WaitUntil{[this, index] { return LeaveFlag(index); }};
  isCarReached[i] = false;
  SetWheelsTurning(car.get(), true);
  // A path A, B, C is driven back as C, B, A. The car already stands within reach of C, so it
  // heads for B right away.
  std::reverse(path.begin(), path.end());
  co_await Drive(car, path);
  if (car) engine::Destroy(car.get());
  // Lets a run waiting on currentCar go on and create its own car.
  currentCar = nullptr;
}

// Both arguments are taken by value, so the coroutine holds its own copies while it is suspended
// between frames.
engine::Routine VehicleController::Drive(engine::Ref<engine::GameObject> car, std::vector<engine::Ref<engine::GameObject>> points) {
  for (const auto& point : points) {
    // Tested again after each frame: a point that vanishes is skipped, and a vanished car ends the
    // drive.
    while (car && point) {
      engine::Transform& t = car->transform();
      const engine::Vec3 goal = point->transform().position();
      const engine::Vec3 gap = goal - t.position();
      const float distance = glm::length(gap);
      if (distance <= kPointReach) break;
      const float dt = engine::GameTime().deltaTime();
      // The step never exceeds the gap: 0.5 units of travel with 0.3 left moves 0.3. The reach
      // test above keeps distance over 0.1, so the division below is sound.
      const float step = std::min(speed * dt, distance);
      t.SetPosition(t.position() + gap / distance * step);
      const engine::Vec3 ahead{gap.x, 0, gap.z};
      // rotationSpeed acts as a blend rate, not as degrees: 10 at a 0.02 s frame closes a fifth of
      // the remaining turn, and frames of 0.1 s or longer close all of it.
      if (glm::length(ahead) > 1e-4f)
        t.SetRotation(glm::slerp(t.rotation(), engine::LookRotation(glm::normalize(ahead)), std::clamp(dt * rotationSpeed, 0.0f, 1.0f)));
      co_await engine::NextFrame{};
    }
  }
}

}  // namespace game
