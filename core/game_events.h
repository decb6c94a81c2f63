// Analytics events and the player's instruction line, sent from anywhere in the game. Each does
// nothing while its owner (the game manager, the HUD's message line) is absent, as in menus and tests.
#pragma once
#include <string>

namespace game {

// One analytics event through the game manager, with an optional parameter and value.
void LogEvent(const std::string& name, const std::string& param = "", int value = 0);
// The HUD's instruction line, hidden again after its usual time.
void ShowInstruction(const std::string& text);

}  // namespace game
