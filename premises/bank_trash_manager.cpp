// Dropping fresh trash on free spots.
#include "premises/bank_trash_manager.h"

#include <algorithm>
#include <utility>

#include "bank/bank_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/singleton.h"

namespace game {

BankTrashManager* BankTrashManager::instance = nullptr;
REGISTER_COMPONENT(BankTrashManager);

void BankTrashManager::ReadFields(engine::FieldReader& f) {
  f("trashSpawnPoints", trashSpawnPoints)("trashPrefabs", trashPrefabs);
}

void BankTrashManager::Awake() { engine::TakeNewestInstance(instance, this); }
void BankTrashManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void BankTrashManager::SpawnTrash(int amount) {
  if (amount <= 0) return;
  if (trashPrefabs.empty()) {
    engine::log::Warning("No trash templates to drop");
    return;
  }
  for (int pass = 0; pass < 2 && amount > 0; ++pass) {
    std::vector<size_t> free;
    for (size_t i = 0; i < trashSpawnPoints.size(); ++i)
      if (!trashSpawnPoints[i].isOccupied && trashSpawnPoints[i].spawnPoint) free.push_back(i);
    if (free.empty()) {
      engine::log::Info("No available spawn points for trash!");
      break;
    }
    const int n = static_cast<int>(free.size());
    for (int i = 0; i < n; ++i) std::swap(free[static_cast<size_t>(i)], free[static_cast<size_t>(engine::Random::Range(i, n))]);
    const int k = std::min(amount, n);
    for (int i = 0; i < k; ++i) {
      TrashSpawnPoint& spot = trashSpawnPoints[free[static_cast<size_t>(i)]];
      const auto& prefab = trashPrefabs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(trashPrefabs.size())))];
      engine::Transform& at = spot.spawnPoint->transform();
      engine::GameObject* piece = engine::Instantiate(prefab.name, at.position(), at.rotation(), &at);
      if (piece && BankManager::instance) BankManager::instance->ActiveTrashInBank.push_back(piece);
      spot.isOccupied = true;
      engine::log::Info("Spawned trash at: {}", spot.spawnPoint->name);
    }
    amount -= k;
  }
  if (amount > 0) engine::log::Warning("Could not spawn all trash objects. Missing: {}", amount);
}

}  // namespace game
