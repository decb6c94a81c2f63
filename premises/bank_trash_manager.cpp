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
#include "premises/trash_triggers.h"

namespace game {

// Trash is dropped on random free spots and tracked in two places: an occupied flag on each spot
// here, and the list of live pieces on the bank hub. SpawnTrash fills both and gives a piece's
// trigger this manager and the spot's index. FreePoint and ClearAllTrash undo both, while
// RemoveTrash touches the hub's list alone. GetAllAvailableSpawnPoints corrects a flag whose spot
// holds no live piece. Spots are known by their index in trashSpawnPoints, so that list must keep
// its order while pieces are out.
BankTrashManager* BankTrashManager::instance = nullptr;
REGISTER_COMPONENT(BankTrashManager);

void BankTrashManager::ReadFields(engine::FieldReader& f) {
  f("trashSpawnPoints", trashSpawnPoints)("trashPrefabs", trashPrefabs);
}

void BankTrashManager::Awake() { engine::TakeNewestInstance(instance, this); }
void BankTrashManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

// With 5 free spots, an amount of 3 fills three of them and ends; an amount of 8 fills all five
// and warns that 3 are missing.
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
    // Shuffles the free indexes in place: position i swaps with a random one from i to n - 1, so
    // the first k entries are k different spots.
    for (int i = 0; i < n; ++i) std::swap(free[static_cast<size_t>(i)], free[static_cast<size_t>(engine::Random::Range(i, n))]);
    const int k = std::min(amount, n);
    for (int i = 0; i < k; ++i) {
      TrashSpawnPoint& spot = trashSpawnPoints[free[static_cast<size_t>(i)]];
      const auto& prefab = trashPrefabs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(trashPrefabs.size())))];
      engine::Transform& at = spot.spawnPoint->transform();
      // The spot's transform is passed as the parent, because GetAllAvailableSpawnPoints later
      // looks for trash among the spot's children.
      engine::GameObject* piece = engine::Instantiate(prefab.name, at.position(), at.rotation(), &at);
      if (piece && BankManager::instance) BankManager::instance->ActiveTrashInBank.push_back(piece);
      if (auto* trigger = piece ? piece->GetComponent<TrashTriggers>() : nullptr) {
        // ClearAllTrash reads these two back to find which spot a piece came from.
        trigger->manager = this;
        trigger->assignedSpawnIndex = static_cast<int>(free[static_cast<size_t>(i)]);
      }
      spot.isOccupied = true;
      engine::log::Info("Spawned trash at: {}", spot.spawnPoint->name);
    }
    amount -= k;
  }
  if (amount > 0) engine::log::Warning("Could not spawn all trash objects. Missing: {}", amount);
}

const char* BankTrashManager::SpotName(const TrashSpawnPoint& spot) {
  return spot.spawnPoint ? spot.spawnPoint->name.c_str() : "(none)";
}

void BankTrashManager::MarkPointOccupied(int spot) {
  if (!ValidSpot(spot)) return;
  TrashSpawnPoint& point = trashSpawnPoints[static_cast<size_t>(spot)];
  point.isOccupied = true;
  engine::log::Info("Spawn point marked occupied: {}", SpotName(point));
}

void BankTrashManager::FreePoint(int spot, engine::GameObject* trash) {
  if (!ValidSpot(spot)) return;
  TrashSpawnPoint& point = trashSpawnPoints[static_cast<size_t>(spot)];
  point.isOccupied = false;
  RemoveTrash(trash);
  engine::log::Info("Spawn point freed: {}", SpotName(point));
}

void BankTrashManager::RemoveTrash(engine::GameObject* trash) {
  BankManager* bank = BankManager::instance;
  if (!bank || !trash) return;
  auto& live = bank->ActiveTrashInBank;
  auto it = std::find_if(live.begin(), live.end(), [&](const auto& ref) { return ref.get() == trash; });
  // A piece that is not listed is neither erased nor destroyed, so a second call for the same
  // piece does nothing.
  if (it == live.end()) return;
  live.erase(it);
  engine::log::Info("Removed trash object: {}", trash->name);
  engine::Destroy(trash);
}

std::vector<engine::GameObject*> BankTrashManager::GetAllAvailableSpawnPoints() {
  std::vector<engine::GameObject*> work;
  for (TrashSpawnPoint& spot : trashSpawnPoints) {
    if (!spot.isOccupied || !spot.spawnPoint) continue;
    const auto& pieces = spot.spawnPoint->transform().children();
    // Trash removed this frame is still a child until the frame ends; it does not count.
    if (std::any_of(pieces.begin(), pieces.end(), [](engine::Transform* t) { return !t->gameObject()->IsDestroyPending(); })) {
      work.push_back(spot.spawnPoint.get());
      continue;
    }
    // Flagged but without a live child: clearing the flag makes the spot available to the next
    // SpawnTrash.
    spot.isOccupied = false;
    engine::log::Info("Freed occupied spawn point because no trash found: {}", SpotName(spot));
  }
  return work;
}

std::vector<engine::GameObject*> BankTrashManager::GetAllSpawnPointTransforms() const {
  std::vector<engine::GameObject*> all;
  // Keeps list order and length, so an entry whose point is unset comes out as a null pointer that
  // callers must expect.
  for (const TrashSpawnPoint& spot : trashSpawnPoints) all.push_back(spot.spawnPoint.get());
  return all;
}

void BankTrashManager::ClearAllTrash() {
  BankManager* bank = BankManager::instance;
  if (!bank) return;
  // Spots are freed with their trash rather than left for the work list to find empty.
  for (const auto& ref : bank->ActiveTrashInBank) {
    engine::GameObject* piece = ref.get();
    if (!piece) continue;
    auto* trigger = piece->GetComponent<TrashTriggers>();
    // Only pieces stamped by this manager free a spot, and the index is checked against the list
    // before it is used.
    if (trigger && trigger->manager.get() == this && ValidSpot(trigger->assignedSpawnIndex))
      trashSpawnPoints[static_cast<size_t>(trigger->assignedSpawnIndex)].isOccupied = false;
    engine::Destroy(piece);
  }
  // Emptied after the loop, since erasing entries inside it would invalidate the iteration.
  bank->ActiveTrashInBank.clear();
  engine::log::Info("All trash cleared from the bank.");
}

}  // namespace game
