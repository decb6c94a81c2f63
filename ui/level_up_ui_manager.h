// LevelUpUiManager: the level-up panel: it pays the level's cash and Blitz reward at once and pays
// it again after a rewarded video.
#pragma once
#include <string>

#include "core/ui_label.h"
#include "engine/core/behaviour.h"
#include "engine/ui/button.h"

namespace game {

class LevelUpUiManager : public engine::Behaviour {
 public:
  static LevelUpUiManager* Instance;

  UiPanel levelUpPanel;
  UiPanel noThankxButton;  // the decline button, shown 2 s after the panel opens
  int levelUpVFXPlayed = 0;
  // Two effects, each with one of its own; all four burst on a level-up.
  engine::Ref<engine::GameObject> levelUpVFX;
  UiLabel currentLevelupText{true};
  UiLabel BlitzRewardText{true};
  UiLabel CashRewardText{true};
  int currancyEarned = 0;
  int blitzEarned = 0;
  engine::Ref<engine::Button> doubleRewardButton;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;

  void ShowLevelUpPanel();
  void PlayLevelUpEffects();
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
  void SetDoubleRewardUsable(bool usable);
  void ShowRewardTexts(int cash, int blitz);
};

}  // namespace game
