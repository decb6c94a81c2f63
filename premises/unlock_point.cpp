// The unlock points' shared hover, message, analytics and level helpers.
#include "premises/unlock_point.h"

#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "ui/hud_messages.h"

namespace game {

void UnlockPoint::ShowHover(const std::string& text, HoverInstructionType icon, bool interact) {
  HudMessages* ui = HudMessages::instance;
  if (!ui) return;
  ui->DisplayHoverObjectName(text, true, icon);
  if (interact) ui->OnChangeInteraction(0, true);
}

void UnlockPoint::Message(const std::string& text) {
  if (HudMessages::instance) HudMessages::instance->DisplayInstructions(text);
}

void UnlockPoint::Event(const std::string& name) {
  if (GameManager::instance) GameManager::instance->CallFireBase(name);
}

int UnlockPoint::PlayerLevel() {
  const PlayerData* player = CurrentPlayer();
  return player ? player->playerLevel : 0;
}

}  // namespace game
