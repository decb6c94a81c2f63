// Robbery cash: every change of the player's cash by a robbery (a theft, a refund, a recovery) goes
// through here, so the HUD shows it and the log explains it with its amount.
#pragma once
#include <string_view>

namespace game {

// The player's cash now (0 without a record).
int PlayerCashNow();
// Adds `amount` (negative for a theft) to the cash, animates the HUD and logs it; 0 does nothing.
void ChangeCashByRobbery(int amount, std::string_view why);
// The analytics gateway, when it exists.
void RobberyEvent(const char* eventName);
// The HUD's message line, when it exists.
void RobberyMessage(const std::string& text);

}  // namespace game
