// The street's traffic routine.
#include "store/car_spawner.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "store/car_mover.h"

namespace game {

// Keeps traffic flowing from a queue of route indexes. Start queues each route once and launches
// an endless routine that takes at most one index per delay. An index goes back to the end of the
// queue when CarMover reports the drive finished, so a route does not get a second car while its
// first is still driving.
REGISTER_COMPONENT(CarSpawner);

void CarSpawnInfo::ReadFields(engine::FieldReader& f) {
  f("carPrefab", carPrefab)("spawnPoint", spawnPoint)("pathPoints", pathPoints);
}

void CarSpawner::ReadFields(engine::FieldReader& f) { f("carSpawnInfos", carSpawnInfos)("globalSpawnDelay", globalSpawnDelay); }

void CarSpawner::Start() {
  for (size_t i = 0; i < carSpawnInfos.size(); ++i) carQueue.push_back(i);
  StartRoutine(SpawnCarsSequentially());
}

engine::Routine CarSpawner::SpawnCarsSequentially() {
  for (;;) {
    if (!carQueue.empty()) SpawnNext();
    co_await engine::Wait{globalSpawnDelay};
  }
}

void CarSpawner::SpawnNext() {
  const size_t index = carQueue.front();
  carQueue.pop_front();
  CarSpawnInfo& info = carSpawnInfos[index];
  if (!info.carPrefab) return;
  engine::Vec3 at{0, 0, 0};
  engine::Quat facing{1, 0, 0, 0};
  if (info.spawnPoint) {
    at = info.spawnPoint->transform().position();
    facing = info.spawnPoint->transform().rotation();
  }
  engine::GameObject* car = engine::Instantiate(info.carPrefab.name, at, facing);
  info.currentCar = car;
  if (auto* mover = car ? car->GetComponent<CarMover>() : nullptr)
    mover->InitializePath(info.pathPoints, [this, index] {
      // The callback runs long after SpawnNext has returned, so it looks the route up again by
      // index instead of holding the local reference.
      carSpawnInfos[index].currentCar = nullptr;
      carQueue.push_back(index);
    });
}

}  // namespace game
