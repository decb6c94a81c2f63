// BankTrashManager: the fixed spots in the bank where fresh trash is dropped as visitors are served.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"

namespace game {

class BankTrashManager : public engine::Behaviour {
 public:
  struct TrashSpawnPoint {
    engine::Ref<engine::GameObject> spawnPoint;
    bool isOccupied = false;
    void ReadFields(engine::FieldReader& f) { f("spawnPoint", spawnPoint); }
  };

  static BankTrashManager* instance;

  std::vector<TrashSpawnPoint> trashSpawnPoints;
  std::vector<engine::TemplateRef> trashPrefabs;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;

  // Drops up to `amount` pieces on free spots picked at random, listing each with the bank hub.
  void SpawnTrash(int amount);
};

}  // namespace game
