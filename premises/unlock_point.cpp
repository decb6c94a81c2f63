// The unlock points' shared hover and level helpers.
#include "premises/unlock_point.h"

#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "ui/hud_messages.h"

namespace game {

// Puts an unlock point's line on the HUD, adding the interact button only on request, and reads
// the player's level, which counts as 0 while there is no player data.
void UnlockPoint::ShowHover(const std::string& text, HoverInstructionType icon, bool interact) {
  HudMessages* ui = HudMessages::instance;
  if (!ui) return;
  ui->DisplayHoverObjectName(text, true, icon);
  if (interact) ui->OnChangeInteraction(0, true);
}

int UnlockPoint::PlayerLevel() {
  const PlayerData* player = CurrentPlayer();
  return player ? player->playerLevel : 0;
}

}  // namespace game
