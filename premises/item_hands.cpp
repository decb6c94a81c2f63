// Empty hands, outlines and the HUD lines shared by the tappable items.
#include "premises/item_hands.h"

#include "core/game_controller.h"
#include "engine/core/game_object.h"
#include "engine/graphics/outline.h"
#include "ui/hud_messages.h"

namespace game {

bool HandsAreEmpty() {
  const GameController* game = GameController::instance;
  return !game || (!game->currentPicketItem && !game->currentPickedTool);
}

void SetItemOutline(engine::GameObject* object, bool on) {
  if (!object) return;
  if (auto* outline = object->GetComponent<engine::Outline>()) outline->SetEnabled(on);
}

void HideHoverLabel() {
  if (HudMessages* hud = HudMessages::instance) hud->DisplayHoverObjectName("", false, HoverInstructionType::Unknown);
}

}  // namespace game
