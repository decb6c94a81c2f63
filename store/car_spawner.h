// CarSpawner: the street's traffic: sends cars along the authored routes, one car per route at a
// time and one new car every `globalSpawnDelay` seconds, each route queued again when its car is gone.
#pragma once
#include <deque>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/template_ref.h"

namespace engine {
class GameObject;
}

namespace game {

struct CarSpawnInfo {
  engine::TemplateRef carPrefab;
  engine::Ref<engine::GameObject> spawnPoint;
  std::vector<engine::Ref<engine::GameObject>> pathPoints;
  engine::Ref<engine::GameObject> currentCar;
  void ReadFields(engine::FieldReader& f);
};

class CarSpawner : public engine::Behaviour {
 public:
  std::vector<CarSpawnInfo> carSpawnInfos;
  float globalSpawnDelay = 2;
  std::deque<size_t> carQueue;  // indexes into carSpawnInfos, first in first out

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;

 private:
  engine::Routine SpawnCarsSequentially();
  void SpawnNext();
};

}  // namespace game
