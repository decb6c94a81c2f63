// The analytics and instruction calls' one guard each.
#include "core/game_events.h"

#include "core/game_manager.h"
#include "ui/hud_messages.h"

namespace game {

void LogEvent(const std::string& name, const std::string& param, int value) {
  if (GameManager::instance) GameManager::instance->CallFireBase(name, param, value);
}

void ShowInstruction(const std::string& text) {
  if (HudMessages::instance) HudMessages::instance->DisplayInstructions(text);
}

}  // namespace game
