// The cash, analytics and message calls that robberies make.
#include "staff/robbery_cash.h"

#include <string>

#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/player_data.h"
#include "core/player_data_manager.h"
#include "engine/core/log.h"
#include "ui/hud_counters.h"
#include "ui/hud_messages.h"

namespace game {

// Routes the effects of a robbery to the player's record, the HUD, the analytics and the message
// line; ChangeCashByRobbery is the one call here that alters cash.
int PlayerCashNow() {
  const PlayerData* p = CurrentPlayer();
  return p ? p->playerCash : 0;
}

void ChangeCashByRobbery(int amount, std::string_view why) {
  if (amount == 0 || !PlayerDataManager::instance) return;
  // The update comes before the log line, so that PlayerCashNow is read there after the change.
  PlayerDataManager::instance->UpdateCash(amount);
  if (HudCounters::instance) HudCounters::instance->UpdateCurrency(amount);
  engine::log::Info("Robbery changes cash by {:+} ({}); cash now {}", amount, why, PlayerCashNow());
}

void RobberyEvent(const char* eventName) {
  LogEvent(eventName);
}

void RobberyMessage(const std::string& text) {
  ShowInstruction(text);
}

}  // namespace game
