// The HUD's clock, interstitial countdown, saving badge, progress strips and panel switches.
#include <cmath>
#include <cstdio>

#include "core/game_controller.h"
#include "ui/ui_controller.h"

namespace game {

namespace {
// Turns game values into the text and flags the HUD shows. The methods only store display state. A
// strip is a shown flag paired with its text, and where the flag is derived from the value, a zero
// count or an empty text hides it. The mode switches share fpsModePanel, so the last call decides
// it.
constexpr int kNoon = 12 * 60;

// Minutes since midnight as "hh:mm AM/PM" on a 12-hour clock.
std::string ClockText(float time) {
  const int t = static_cast<int>(std::floor(time));
  // The remainder by 12 gives 0 at midnight and noon, which a 12-hour clock writes as 12: 0
  // becomes "12:00 AM" and 785 becomes "01:05 PM".
  int hour = (t / 60) % 12;
  if (hour == 0) hour = 12;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d %s", hour, t % 60, t >= kNoon ? "PM" : "AM");
  return text;
}
}  // namespace

void UIController::UpdateGameTime(float _time, int _day) {
  displayedTime = _time;
  displayedDay = _day;
  timeDisplay = ClockText(_time);
  // The second remainder keeps negative days inside the week: -1 gives index 6, and 7 gives 0.
  dayDisplay = daysOfWeek[static_cast<size_t>(((_day % 7) + 7) % 7)];
}

void UIController::UpdateAdsTimer(int _time) {
  adsTimerShown = _time > 0;
  adsTimerText = "Displaying Ad In: " + std::to_string(_time) + " Seconds";
}

void UIController::EnableSavingProgressNotification(bool _enable) { savingNotificationDisplayed = _enable; }

void UIController::UpdateSavingProgressText(const std::string& _msg, int _typeIndex) {
  savingNotificationText = _msg;
  savingNotificationType = _typeIndex;
  savingSpinnerShown = _typeIndex == static_cast<int>(GameController::SavingMsgType::InProgress);
}

void UIController::UpdateGameProgressText(bool _enable, const std::string& _progressText) {
  gameProgressContainer = {_enable, _progressText};
}

void UIController::SetBankProgress(bool _enable, int _trashCount, int _totalTrash) {
  gameProgressContainer = {_enable, std::to_string(_trashCount) + "/" + std::to_string(_totalTrash)};
}

void UIController::UpdateBankWaitingCustomerText(int _val) { bankCustomerWaitingText = {_val > 0, std::to_string(_val)}; }

void UIController::EnableFPSPanel(bool _enable) {
  fpsModePanel = _enable;
  EnableCashContainers(_enable);
}

void UIController::EnableCashContainers(bool _enable) {
  cashContainer = _enable;
  blitzContainer = _enable;
}

void UIController::EnableCounterPanel(bool _enable) {
  counterModePanel = _enable;
  // The two mode panels swap, but the cash and blitz containers keep their state, unlike in
  // EnableFPSPanel.
  fpsModePanel = !_enable;
}

void UIController::UpdateTutorialPanel(const std::string& _text) { tutorialPanelText = {!_text.empty(), _text}; }

}  // namespace game
