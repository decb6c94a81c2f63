// The store's open sign: a tap opens a store that may open, or closes an open one.
#include "store/store_open_sign.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "store/super_store_manager.h"
#include "ui/hud_messages.h"

namespace game {

// Shows and toggles the store's state, which lives in the manager's startSpawning; the sign keeps
// no copy, so its texts and hover prompt follow a change made elsewhere too.
REGISTER_COMPONENT(StoreOpenSign);

namespace {
bool StoreOpen() { return SuperStoreManager::instance && SuperStoreManager::instance->startSpawning; }
}  // namespace

void StoreOpenSign::ReadFields(engine::FieldReader& f) { f("signText", signText)("doorSignText", doorSignText); }

void StoreOpenSign::Update() {
  const char* text = StoreOpen() ? "OPEN" : "CLOSED";
  // The text is compared first, so it is written only when the state has changed.
  if (signText && signText->text != text) signText->text = text;
  if (doorSignText && doorSignText->text != text) doorSignText->text = text;
}

void StoreOpenSign::OnHoverItems() {
  if (HudMessages* ui = HudMessages::instance) {
    ui->DisplayHoverObjectName(StoreOpen() ? "Tap To Close Super Store" : "Tap To Open Super Store", true,
                               HoverInstructionType::General);
    ui->OnChangeInteraction(0, true);
  }
}

void StoreOpenSign::OnInteract() {
  SuperStoreManager* hub = SuperStoreManager::instance;
  // Taps do nothing until the store's data is initialized. After that, closing is unconditional,
  // while opening must also pass CanOpenSuperStore.
  if (!hub || !hub->isDataInitialized) return;
  if (hub->startSpawning)
    hub->OpenSuperStore(false);
  else if (hub->CanOpenSuperStore())
    hub->OpenSuperStore(true);
}

}  // namespace game
