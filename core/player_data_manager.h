// PlayerDataManager: holds the player record for the whole run, loads it once and saves it.
#pragma once
#include <optional>

#include "core/player_data.h"
#include "engine/core/behaviour.h"

namespace game {

class PlayerDataManager : public engine::Behaviour {
 public:
  static PlayerDataManager* instance;

  std::optional<PlayerData> playerData;
  bool isDataInitialized = false;

  void Awake() override;
  void OnDestroy() override;
  // In the menu scene the record saves itself; the game scene saves it through its save actions.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // The current file, else an older version's, else a new record; damaged values repaired.
  void LoadPlayerData();
  // Save action: writes the record once it has been loaded.
  bool SavePlayerData();
  void UpdateCash(int _val);
};

}  // namespace game
