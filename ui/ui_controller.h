// UIController: the game scene's HUD hub. Until the HUD's elements exist it keeps what each
// element would show as plain state.
#pragma once
#include <string>

#include "engine/core/behaviour.h"

namespace game {

class UIController : public engine::Behaviour {
 public:
  static UIController* instance;

  // The clock.
  float displayedTime = 0;
  int displayedDay = 0;
  // The interstitial countdown label.
  bool adsTimerShown = false;
  std::string adsTimerText;
  // The saving badge.
  bool savingNotificationDisplayed = false;
  std::string savingNotificationText;
  int savingNotificationType = 0;
  // The cash counter and the office computer's bank name field.
  std::string cashText;
  std::string bankNameField;
  // The refund panel of a converted old save.
  bool existingUserUpdateRewardPanel = false;
  std::string existinUserUpdateRewardText;
  int updatePrice = 0;

  void Awake() override;
  void OnDestroy() override;

  // The HUD's set-up, run by the game start-up.
  engine::Routine InitializeUIController();
  void UpdateGameTime(float _time, int _day);
  void UpdateAdsTimer(int _time);
  void EnableSavingProgressNotification(bool _enable);
  void UpdateSavingProgressText(const std::string& _msg, int _typeIndex);
  void SetPlayerCurrency();
  void EnableExistingUserUpdatePanel(int _reward);
  // Saves, waits until saving has finished, then returns to the menu.
  void OnPressHome();

 private:
  engine::Routine ReturnHomeAfterSaving();
};

}  // namespace game
