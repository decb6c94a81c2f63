// HudCounters: the HUD's cash, Blitz and XP counters with their change animations, the level bar,
// the clock, the interstitial countdown, the saving badge, the progress strips and the view switches.
#pragma once
#include <array>
#include <string>

#include "core/ui_label.h"
#include "engine/ui/image.h"
#include "ui/hud_part.h"

namespace game {

// A change text beside a counter, faded in and out by its animator's "fade".
struct HudChangeText : UiLabel {
  int fade = 0;
};

class HudCounters : public HudPart<HudCounters> {
 public:
  using HudPart::HudPart;

  // The counters, their containers and change texts.
  UiLabel CashText{true};
  UiLabel BlitzText{true};
  UiPanel cashContainer{true};
  UiPanel blitzContainer{true};
  HudChangeText CashTextAnimation;
  HudChangeText BlitzTextAnimation;
  HudChangeText XPTextAnimation;
  // The level bar and its lines.
  float xpBar = 0;
  engine::Ref<engine::Image> xpBarImage;
  UiLabel motelLevelText{true};
  UiLabel XPText{true};
  // The clock.
  float displayedTime = 0;
  int displayedDay = 0;
  UiLabel timeDisplay{true};
  UiLabel dayDisplay{true};
  std::array<std::string, 7> daysOfWeek = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
  // The interstitial countdown label.
  UiLabel adsTimerDisplay;
  // The saving badge (its animator's "Display"), message and spinner.
  UiPanel savingNotification;
  UiLabel savingNotificationText{true};
  int savingNotificationType = 0;
  UiPanel savingSpinner;
  // The progress strip, the waiting-visitors badge and the old tutorial's strip.
  UiLabel gameProgressContainer;
  UiLabel bankCustomerWaitingText;
  UiLabel tutorialPanelText;
  // First-person controls and counter view.
  UiPanel fpsModePanel{true};
  UiPanel counterModePanel;

  bool isPlayingCurrencyAnim = false;
  bool isPlayingBlitzAnim = false;
  bool isPlayingXPAnim = false;

  enum class Counter { Cash, Blitz, XP };

  void ReadFields(engine::FieldReader& f);

  // Each starts its 1 s animation unless one runs; the counter shows the value current when the
  // animation ends, and the XP animation ends with the level test.
  void UpdateCurrency(int _amount);
  void UpdateXP(int _amount);
  void MinusUpdateXP(int _amount);
  void UpdateBlitz(int _amount);
  void SetPlayerCurrency();
  void UpdateMotelLevelAndXPBar();
  void ShowCounterValue(Counter counter);

  // Clock, countdown, badge and strips.
  void UpdateGameTime(float _time, int _day);
  void UpdateAdsTimer(int _time);
  void EnableSavingProgressNotification(bool _enable);
  void UpdateSavingProgressText(const std::string& _msg, int _typeIndex);
  void UpdateGameProgressText(bool _enable, const std::string& _progressText);
  void SetBankProgress(bool _enable, int _trashCount, int _totalTrash);
  void DisableProgressBar() { gameProgressContainer.Hide(); }
  void UpdateBankWaitingCustomerText(int _val);
  void EnableFPSPanel(bool _enable);
  void EnableCashContainers(bool _enable);
  void EnableCounterPanel(bool _enable);
  void UpdateTutorialPanel(const std::string& _text);
  bool IsAdsTimerShown() const { return adsTimerDisplay.shown; }
  bool IsSavingNotificationDisplayed() const { return savingNotification.shown; }

 private:
  void StartCounterAnimation(Counter counter, std::string changeText);
  engine::Routine AnimateCounter(Counter counter);
  HudChangeText& ChangeTextOf(Counter counter);
  bool& RunningFlagOf(Counter counter);
};

}  // namespace game
