// The motel counter seat's hover and tap.
#include "store/counter_interactable.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/graphics/outline.h"
#include "premises/counter_unlock_gates.h"
#include "premises/player_controller.h"
#include "ui/hud_messages.h"

namespace game {

// Handles the counter seat's hover and tap: hovering shows a prompt and lights the outline, and a
// tap with free hands starts the player's glide and puts the outline out.
REGISTER_COMPONENT(CounterInteractable);

namespace {
void SetOutline(engine::GameObject* object, bool on) {
  if (auto* outline = object->GetComponent<engine::Outline>()) outline->SetEnabled(on);
}
}  // namespace

void CounterInteractable::ReadFields(engine::FieldReader& f) { f("seatPoint", seatPoint); }

void CounterInteractable::OnHoverItems() {
  if (HudMessages* ui = HudMessages::instance) {
    ui->DisplayHoverObjectName("Tap To Serve Customers!", true, HoverInstructionType::General);
    ui->OnChangeInteraction(0, true);
  }
  SetOutline(gameObject(), true);
}

void CounterInteractable::OnInteract() {
  // Busy hands end the tap before the outline is cleared, so the seat stays lit and can be tapped
  // again.
  if (CounterUnlockGates::HandsBusy()) {
    if (HudMessages::instance) HudMessages::instance->DisplayInstructions("Drop Item");
    return;
  }
  // The glide ends in the counter area, whose volume shows the room panel.
  if (PlayerController* player = PlayerController::instance; player && seatPoint) {
    // LockAtCounter takes no target, so the seat has to be stored on the player first.
    player->CameraLockAtCounter = seatPoint;
    player->LockAtCounter();
  }
  // This runs even when no player or seat was found.
  SetOutline(gameObject(), false);
}

void CounterInteractable::TurnOffOutline() { SetOutline(gameObject(), false); }

}  // namespace game
