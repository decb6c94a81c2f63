// PendingHudButtons: each button and key calls the held item's placement operation.
#include "premises/pending_hud_buttons.h"

#include "core/game_controller.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/input/input.h"
#include "premises/box_click_panel.h"
#include "premises/box_manager.h"
#include "premises/item_pickand_place.h"
#include "ui/hud_tools.h"

namespace game {
// Turns HUD buttons and desktop keys into the same few calls, so a tap and its key behave alike.
// Start subscribes the buttons once, and Update polls the keys and keeps the placing buttons in
// step with the held item. The work itself goes through HudTools and BoxManager, each tested at
// the moment of use, so input that comes before they exist is dropped.
REGISTER_COMPONENT(PendingHudButtons);

void PendingHudButtons::ReadFields(engine::FieldReader& f) {
  f("interactBtn", interactBtn)("placeBtn", placeBtn)("rotateLeftBtn", rotateLeftBtn);
  f("rotateRightBtn", rotateRightBtn)("placingButtons", placingButtons);
  f("boxClickPanel", boxClickPanel)("openBoxBtn", openBoxBtn);
}

// Takes a plain function pointer, so a lambda passed here cannot capture anything; handlers reach
// their targets through statics. An unassigned button is skipped.
void PendingHudButtons::Bind(engine::Button* button, void (*action)()) {
  if (button) button->onClick.Subscribe(this, action);
}

void PendingHudButtons::Start() {
  Bind(interactBtn, [] {
    if (HudTools::instance) HudTools::instance->OnInteractBtnPressed();
  });
  Bind(placeBtn, &PlaceHeldItem);
  Bind(rotateLeftBtn, [] { RotateHeldItem(-1); });
  Bind(rotateRightBtn, [] { RotateHeldItem(1); });
  Bind(openBoxBtn, [] {
    if (BoxManager::instance) BoxManager::instance->OnPressOpenBoxPickedPanel();
  });
  // The panel is handed over before the hide call, which takes no panel of its own.
  BoxClickPanel::Set(boxClickPanel);
  BoxClickPanel::Hide();
}

void PendingHudButtons::Update() {
  using engine::Input;
  using engine::Key;
  if (Input::InteractPressed() && HudTools::instance) HudTools::instance->OnInteractBtnPressed();
  if (Input::GetKeyDown(Key::F)) PlaceHeldItem();
  if (Input::GetKeyDown(Key::Q)) RotateHeldItem(-1);
  if (Input::GetKeyDown(Key::R)) RotateHeldItem(1);
  if (placingButtons) {
    // The state is read afresh each frame, but SetActive is called only when it differs, not on
    // every frame of a placement.
    const ItemPickandPlace* held = HeldItem();
    const bool placing = held && held->isObjectInteracting;
    if (placingButtons->activeSelf() != placing) placingButtons->SetActive(placing);
  }
}

// Null when there is no game controller, when nothing is held, or when the held object carries no
// ItemPickandPlace.
ItemPickandPlace* PendingHudButtons::HeldItem() {
  const GameController* game = GameController::instance;
  engine::GameObject* held = game ? game->currentPicketItem.get() : nullptr;
  return held ? held->GetComponent<ItemPickandPlace>() : nullptr;
}

void PendingHudButtons::PlaceHeldItem() {
  if (HudTools::instance) HudTools::instance->PlaceDynamicItem();
}

void PendingHudButtons::RotateHeldItem(int direction) {
  if (HudTools::instance) HudTools::instance->RotatePlacingItem(static_cast<float>(direction));
}

}  // namespace game
