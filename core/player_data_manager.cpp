// Loading, repairing and saving the player record.
#include "core/player_data_manager.h"

#include "core/game_controller.h"
#include "core/serialization_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/singleton.h"

namespace game {

PlayerDataManager* PlayerDataManager::instance = nullptr;
REGISTER_COMPONENT(PlayerDataManager);

namespace {
constexpr const char* kKey = "Player";

void Repair(PlayerData& data) {
  if (data.playerLevel <= 0) data.playerLevel = 1;
  if (data.playerBlitz < 0) data.playerBlitz = 100;
  if (data.playerXP < 0) data.playerXP = 0;
}
}  // namespace

void PlayerDataManager::Awake() {
  if (!engine::KeepFirstInstance(instance, this)) return;
  engine::DontDestroyOnLoad(gameObject());
}

void PlayerDataManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void PlayerDataManager::OnApplicationPause(bool paused) {
  if (paused && !GameController::instance) SavePlayerData();
}

void PlayerDataManager::OnApplicationQuit() {
  if (!GameController::instance) SavePlayerData();
}

void PlayerDataManager::LoadPlayerData() {
  auto loaded = SerializationManager::LoadFile<PlayerData>(kKey);
  if (!loaded) loaded = SerializationManager::Load<PlayerData>(kKey);
  playerData = loaded.value_or(PlayerData{});
  Repair(*playerData);
  isDataInitialized = true;
}

bool PlayerDataManager::SavePlayerData() {
  if (!isDataInitialized || !playerData) return true;
  return SerializationManager::Save(*playerData, kKey);
}

void PlayerDataManager::UpdateCash(int _val) {
  if (playerData) playerData->playerCash += _val;
}

}  // namespace game
