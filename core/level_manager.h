// LevelManager: the level formula over cumulative XP, the level test at the end of the HUD's XP
// animation, and the level-up with its reward table.
#pragma once
#include <string>
#include <vector>

#include "core/level_data.h"
#include "engine/core/behaviour.h"

namespace game {

class LevelManager : public engine::Behaviour {
 public:
  static LevelManager* Instance;

  // Read from `levelRewardsFile` under the installed assets when the manager wakes.
  std::vector<LevelData> levels;
  LevelUpSaveData saveData;
  std::string levelRewardsFile = "levels/level_rewards.json";
  int levelUpSoundsPlayed = 0;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;

  // Cumulative XP that ends the player's current level.
  int GetRequiredXP() const;
  // Cumulative XP that ends `level`: L × (L + 3) × 100; 0 for a level of 0 or less.
  static int GetLeveRequiredXPs(int level);
  // "XP/required", for the HUD's level bar.
  std::string GetCurrentAndNextLevelRequiredXPS() const;
  // How far the player is through the current level, 0 to 1.
  float GetLevelBarFillValue() const;
  // At most one level per test, even when the XP covers several.
  void CheckForLevelUp();
  void LevelUp();
  void PlayLevelUpSound();
  void AddXP();

 private:
  void LoadLevelRewards();
};

}  // namespace game
