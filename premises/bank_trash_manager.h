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
  void MarkPointOccupied(int spot);
  // Frees the spot and removes its trash.
  void FreePoint(int spot, engine::GameObject* trash);
  // Removes a live spawned piece; anything not listed with the bank hub is left alone.
  void RemoveTrash(engine::GameObject* trash);
  // The spots holding trash, in list order: the cleaners' work list. Occupied spots found empty are
  // freed on the way.
  std::vector<engine::GameObject*> GetAllAvailableSpawnPoints();
  std::vector<engine::GameObject*> GetAllSpawnPointTransforms() const;
  // Destroys every live spawned piece and frees the spots they held.
  void ClearAllTrash();

 private:
  bool ValidSpot(int spot) const { return spot >= 0 && spot < static_cast<int>(trashSpawnPoints.size()); }
  static const char* SpotName(const TrashSpawnPoint& spot);
};

}  // namespace game
