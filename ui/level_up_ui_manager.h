// LevelUpUiManager: the level-up panel: it pays the level's cash and Blitz reward at once and pays
// it again after a rewarded video. Until the HUD's elements exist it keeps what each would show.
#pragma once
#include <string>

#include "engine/core/behaviour.h"

namespace game {

class LevelUpUiManager : public engine::Behaviour {
 public:
  static LevelUpUiManager* Instance;

  bool levelUpPanel = false;
  bool noThankxButton = false;
  int levelUpVFXPlayed = 0;
  std::string currentLevelupText;
  std::string BlitzRewardText;
  std::string CashRewardText;
  int currancyEarned = 0;
  int blitzEarned = 0;
  bool doubleRewardButton = false;  // usable

  void Awake() override;
  void OnDestroy() override;

  void ShowLevelUpPanel();
  // The reward of the player's new level: the table's entry while the level is below the table's
  // length, else cash 10 × L − 10 and Blitz L.
  void SetDataOnLevelUp();
  void HideLevelUpPanel();
  void ShowNoThankx();
  void OnDoubleLevelUpReward();
  void OnAdSuccess(const std::string& msg);
  void OnAdFailed(const std::string& msg);

 private:
  void Pay(int cash, int blitz);
  void ShowRewardTexts(int cash, int blitz);
};

}  // namespace game
