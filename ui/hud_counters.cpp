// The HUD's cash, Blitz and XP counters with their change animations, and the level bar.
#include <cstdlib>

#include "core/level_manager.h"
#include "core/player_data_manager.h"
#include "engine/core/fields.h"
#include "ui/hud_counters.h"
#include "ui/ui_controller.h"

namespace game {

namespace {
// Shows a change of cash, Blitz or XP as a brief text, then redraws the counter from the player
// data. The update methods pass their text to StartCounterAnimation, which keeps at most one
// AnimateCounter routine running per counter by means of a flag. The amounts are only displayed,
// so the player data has to be changed elsewhere, before the routine reads it at the end of its
// wait.
constexpr float kAnimationSeconds = 1;
}

void HudCounters::ReadFields(engine::FieldReader& f) {
  f("CashText", CashText)("BlitzText", BlitzText)("cashContainer", cashContainer)("blitzContainer", blitzContainer);
  f("CashTextAnimation", CashTextAnimation)("BlitzTextAnimation", BlitzTextAnimation)("XPTextAnimation", XPTextAnimation);
  f("xpBar", xpBarImage)("motelLevelText", motelLevelText)("XPText", XPText);
  f("timeDisplay", timeDisplay)("dayDisplay", dayDisplay);
  f("adsTimerDisplay", adsTimerDisplay)("savingNotification", savingNotification);
  f("savingNotificationText", savingNotificationText)("savingSpinner", savingSpinner);
  f("gameProgressContainer", gameProgressContainer)("bankCustomerWaitingText", bankCustomerWaitingText);
  f("tutorialPanelText", tutorialPanelText)("fpsModePanel", fpsModePanel)("counterModePanel", counterModePanel);
}

void HudCounters::UpdateCurrency(int _amount) {
  // Widened before the absolute value is taken, since the magnitude of the lowest int does not fit
  // in an int. An amount of -250 becomes "-$250".
  const std::string magnitude = std::to_string(std::llabs(static_cast<long long>(_amount)));
  StartCounterAnimation(Counter::Cash, (_amount < 0 ? "-$" : "+$") + magnitude);
}

void HudCounters::UpdateXP(int _amount) { StartCounterAnimation(Counter::XP, "+" + std::to_string(_amount)); }

// Callers pass the loss as a negative number, so a loss of 4 reads " -4".
void HudCounters::MinusUpdateXP(int _amount) { StartCounterAnimation(Counter::XP, " " + std::to_string(_amount)); }

void HudCounters::UpdateBlitz(int _amount) { StartCounterAnimation(Counter::Blitz, "+" + std::to_string(_amount)); }

void HudCounters::SetPlayerCurrency() { ShowCounterValue(Counter::Cash); }

void HudCounters::UpdateMotelLevelAndXPBar() {
  const PlayerData* player = CurrentPlayer();
  const LevelManager* levels = LevelManager::Instance;
  if (!player || !levels) return;
  xpBar = levels->GetLevelBarFillValue();
  if (xpBarImage) xpBarImage->SetFillAmount(xpBar);
  motelLevelText.SetText("BANK LEVEL " + std::to_string(player->playerLevel));
  XPText.SetText(levels->GetCurrentAndNextLevelRequiredXPS());
}

void HudCounters::StartCounterAnimation(Counter counter, std::string changeText) {
  // Set before the flag is tested, so a change that comes during an animation replaces the text
  // and shares the running routine. After +50 and then +30 the text is the one for 30, while the
  // total read later covers both.
  ChangeTextOf(counter).SetText(std::move(changeText));
  bool& running = RunningFlagOf(counter);
  if (running) return;
  running = true;
  hub.StartRoutine(AnimateCounter(counter));
}

engine::Routine HudCounters::AnimateCounter(Counter counter) {
  HudChangeText& change = ChangeTextOf(counter);
  change.Show(change.text);
  change.fade = 1;
  co_await engine::Wait{kAnimationSeconds};
  // Read after the wait, so the counter shows the total as it stands now, including changes made
  // meanwhile.
  ShowCounterValue(counter);
  change.fade = 0;
  RunningFlagOf(counter) = false;
  co_await engine::NextFrame{};
  change.Hide();
  // ShowCounterValue draws nothing for XP; its text and bar are drawn by the call below, ahead of
  // the level check.
  if (counter != Counter::XP) co_return;
  UpdateMotelLevelAndXPBar();
  if (LevelManager::Instance) LevelManager::Instance->CheckForLevelUp();
}

void HudCounters::ShowCounterValue(Counter counter) {
  const PlayerData* player = CurrentPlayer();
  if (!player) return;
  if (counter == Counter::Cash) CashText.SetText("$" + std::to_string(player->playerCash));
  if (counter == Counter::Blitz) BlitzText.SetText(std::to_string(player->playerBlitz));
}

HudChangeText& HudCounters::ChangeTextOf(Counter counter) {
  if (counter == Counter::Cash) return CashTextAnimation;
  if (counter == Counter::Blitz) return BlitzTextAnimation;
  return XPTextAnimation;
}

// Returns a reference, so StartCounterAnimation and AnimateCounter set the member itself and not a
// copy.
bool& HudCounters::RunningFlagOf(Counter counter) {
  if (counter == Counter::Cash) return isPlayingCurrencyAnim;
  if (counter == Counter::Blitz) return isPlayingBlitzAnim;
  return isPlayingXPAnim;
}

}  // namespace game
