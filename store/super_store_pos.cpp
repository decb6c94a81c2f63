// The terminal's hover and tap, and the shopper's cash or card tapped at the till.
#include "store/super_store_pos.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/graphics/outline.h"
#include "store/super_store_manager.h"
#include "ui/hud_messages.h"

namespace game {

// Hover and tap handling for a counter's terminal, and the tap on a shopper's payment. Both find
// their till through the hub by counter index, so a terminal whose id was never set, still -1,
// gets no till and its tap does nothing.
REGISTER_COMPONENT(SuperStorePOS);
REGISTER_COMPONENT(Paymentmethod);

namespace {
void SetOutline(engine::GameObject* object, bool on) {
  if (auto* outline = object->GetComponent<engine::Outline>()) outline->SetEnabled(on);
}
}  // namespace

void SuperStorePOS::OnHoverItems() {
  if (HudMessages* ui = HudMessages::instance) {
    ui->DisplayHoverObjectName("Tap To Serve Customers!", true, HoverInstructionType::General);
    ui->OnChangeInteraction(0, true);
  }
  // The flag belongs to the whole store, so standing at one counter keeps the outline off every
  // terminal hovered.
  const bool atTill = SuperStoreManager::instance && SuperStoreManager::instance->isAtSuperStoreCounter;
  SetOutline(gameObject(), !atTill);
}

void SuperStorePOS::OnInteract() {
  SuperStoreManager* hub = SuperStoreManager::instance;
  CashCounterManager* till = hub ? hub->Till(counterId) : nullptr;
  if (!till) return;
  // Recorded only once a till is found, so a bad id leaves the player's current counter unchanged.
  hub->playerAtCounterId = counterId;
  till->PlayerEntersCounter();
  if (HudMessages* ui = HudMessages::instance) ui->DisplayHoverObjectName("Super Store Counter", false, HoverInstructionType::General);
  SetOutline(gameObject(), false);
}

void SuperStorePOS::TurnOffOutline() { SetOutline(gameObject(), false); }

void Paymentmethod::ReadFields(engine::FieldReader& f) { f("_paymentMethod", _paymentMethod); }

// The payment object stores no counter, so the caller must pass the id of the till being served.
void Paymentmethod::OnInteract(int id) const {
  if (CashCounterManager* till = SuperStoreManager::instance ? SuperStoreManager::instance->Till(id) : nullptr)
    till->OnInteractionWithCashOrCard(_paymentMethod);
}

}  // namespace game
