// Loading, repairing and saving the player record.
#include "core/player_data_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/game_controller.h"
#include "core/online_services_seam.h"
#include "core/record_saving.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/singleton.h"

namespace game {

namespace {
// Counters stop at the ends of their range instead of wrapping to the other sign.
int SaturatingAdd(int value, int change) {
  const int64_t sum = int64_t{value} + change;
  return static_cast<int>(
      std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace


PlayerDataManager* PlayerDataManager::instance = nullptr;
REGISTER_COMPONENT(PlayerDataManager);

namespace {
constexpr int kDroneDeliverySpending = 500;
constexpr int kDroneDeliveriesStarted = -1;

void Repair(PlayerData& data) {
  if (data.playerLevel <= 0) data.playerLevel = 1;
  if (data.playerBlitz < 0) data.playerBlitz = 100;
  if (data.playerXP < 0) data.playerXP = 0;
}
}  // namespace

PlayerData* CurrentPlayer() {
  PlayerDataManager* manager = PlayerDataManager::instance;
  return manager && manager->playerData ? &*manager->playerData : nullptr;
}

void PlayerDataManager::Awake() {
  if (!engine::KeepFirstInstance(instance, this)) return;
  engine::DontDestroyOnLoad(gameObject());
}

void PlayerDataManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

// Outside the game scene the player record is the only one that changes, so it is written on its
// own: its file is replaced whole, and the other records beside it are those of the save it
// continues. In the game scene it is written with the rest, as one set.
void PlayerDataManager::OnApplicationPause(bool paused) {
  if (paused && !GameController::instance) SavePlayerData();
}

void PlayerDataManager::OnApplicationQuit() {
  if (!GameController::instance) SavePlayerData();
}

void PlayerDataManager::LoadPlayerData() {
  playerData = LoadRecordOrLegacyOrNew<PlayerData>(PlayerData::kKey);
  Repair(*playerData);
  isDataInitialized = true;
}

bool PlayerDataManager::SavePlayerData() {
  return SaveRecordOnceLoaded(isDataInitialized, playerData, PlayerData::kKey);
}

void PlayerDataManager::UpdateCash(int _val) {
  if (!playerData) return;
  playerData->playerCash = SaturatingAdd(playerData->playerCash, _val);
  if (_val < 0) UpdatePlayerSpending(_val == INT32_MIN ? INT32_MAX : -_val);
}

void PlayerDataManager::UpdatePlayerSpending(int _val) {
  if (!playerData || playerData->playerTotalSpending < 0) return;
  // Summed wide: a total at or past 500 ends here, so it never wraps.
  const int64_t total = int64_t{playerData->playerTotalSpending} + _val;
  if (total < kDroneDeliverySpending) {
    playerData->playerTotalSpending = static_cast<int>(total);
    return;
  }
  playerData->playerTotalSpending = kDroneDeliveriesStarted;
  OnlineServicesSeam::StartDroneDelivery();
}

void PlayerDataManager::UpdateXP(int _val) {
  if (playerData) playerData->playerXP = SaturatingAdd(playerData->playerXP, _val);
}

void PlayerDataManager::UpdateBlitz(int _val) {
  if (playerData) playerData->playerBlitz = SaturatingAdd(playerData->playerBlitz, _val);
}

void PlayerDataManager::UpdateLevel(int _val) {
  if (playerData) playerData->playerLevel += _val;
}

}  // namespace game
