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
  // Every cash change; a negative one also counts as spending.
  void UpdateCash(int _val);
  // Adds to the total spending; reaching 500 marks it -1 and starts the drone deliveries, once
  // per player record.
  void UpdatePlayerSpending(int _val);
  // XP may fall; showing it and the level test belong to the HUD's XP animation.
  void UpdateXP(int _val);
  void UpdateBlitz(int _val);
  void UpdateLevel(int _val);
};

// The loaded player record, or nullptr before it is loaded.
PlayerData* CurrentPlayer();
// The loaded player's level and cash; 0 before the record is loaded.
inline int CurrentPlayerLevel() {
  const PlayerData* player = CurrentPlayer();
  return player ? player->playerLevel : 0;
}
inline int CurrentPlayerCash() {
  const PlayerData* player = CurrentPlayer();
  return player ? player->playerCash : 0;
}

}  // namespace game
