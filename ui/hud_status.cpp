// The HUD's clock, interstitial countdown, saving badge, progress strips and panel switches.
#include <cmath>
#include <cstdio>

#include "core/game_controller.h"
#include "ui/hud_counters.h"

namespace game {

namespace {
// Turns values handed in by the game into the HUD's texts and panel visibility. The clock and day
// are reformatted on each update, and several labels hide themselves when their value is zero or
// their text is empty. General progress and bank progress write to the same container, so the
// latest call decides what it shows.
constexpr int kNoon = 12 * 60;

// Minutes since midnight as "hh:mm AM/PM" on a 12-hour clock.
std::string ClockText(float time) {
  const int t = static_cast<int>(std::floor(time));
  // 810.5 minutes floors to 810, which is 13 hours and 30 minutes; 13 % 12 is 1, giving "01:30
  // PM". Hour 0 becomes 12, so midnight reads "12:00 AM" and noon "12:00 PM".
  int hour = (t / 60) % 12;
  if (hour == 0) hour = 12;
  // Set every frame: the usual case is spelled out rather than formatted.
  if (t >= 0) {
    const int minute = t % 60;
    return {static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10), ':',
            static_cast<char>('0' + minute / 10), static_cast<char>('0' + minute % 10), ' ', t >= kNoon ? 'P' : 'A',
            'M'};
  }
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d %s", hour, t % 60, t >= kNoon ? "PM" : "AM");
  return text;
}
}  // namespace

void HudCounters::UpdateGameTime(float _time, int _day) {
  displayedTime = _time;
  displayedDay = _day;
  timeDisplay.SetText(ClockText(_time));
  // The double remainder keeps the index in 0 to 6 for negative days as well: day 8 gives 1 and
  // day -1 gives 6. The list must hold seven names.
  dayDisplay.SetText(daysOfWeek[static_cast<size_t>(((_day % 7) + 7) % 7)]);
}

void HudCounters::UpdateAdsTimer(int _time) {
  adsTimerDisplay.Set(_time > 0, "Displaying Ad In: " + std::to_string(_time) + " Seconds");
}

void HudCounters::EnableSavingProgressNotification(bool _enable) { savingNotification.SetShown(_enable); }

void HudCounters::UpdateSavingProgressText(const std::string& _msg, int _typeIndex) {
  savingNotificationText.SetText(_msg);
  savingNotificationType = _typeIndex;
  // The spinner turns on only for the in-progress type; any other type shows its text without it.
  savingSpinner.SetShown(_typeIndex == static_cast<int>(GameController::SavingMsgType::InProgress));
}

void HudCounters::UpdateGameProgressText(bool _enable, const std::string& _progressText) {
  gameProgressContainer.Set(_enable, _progressText);
}

void HudCounters::SetBankProgress(bool _enable, int _trashCount, int _totalTrash) {
  gameProgressContainer.Set(_enable, std::to_string(_trashCount) + "/" + std::to_string(_totalTrash));
}

void HudCounters::UpdateBankWaitingCustomerText(int _val) { bankCustomerWaitingText.Set(_val > 0, std::to_string(_val)); }

void HudCounters::EnableFPSPanel(bool _enable) {
  fpsModePanel.SetShown(_enable);
  EnableCashContainers(_enable);
}

void HudCounters::EnableCashContainers(bool _enable) {
  cashContainer.SetShown(_enable);
  blitzContainer.SetShown(_enable);
}

// The counter and first-person panels are exclusive here: showing one hides the other. The cash
// containers are left as they were, unlike in EnableFPSPanel.
void HudCounters::EnableCounterPanel(bool _enable) {
  counterModePanel.SetShown(_enable);
  fpsModePanel.SetShown(!_enable);
}

void HudCounters::UpdateTutorialPanel(const std::string& _text) { tutorialPanelText.Set(!_text.empty(), _text); }

}  // namespace game
