// The till panel follows the till the player holds; its leave button hands the view back.
#include "ui/store_till_panel.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "store/cash_counter_manager.h"
#include "store/super_store_manager.h"

namespace game {

// Polls the held till each frame and shows the parts of the panel that fit its state: cash, card
// or neither, with the leave button for as long as the player is at the till. Nothing is cached
// between frames, so a change of till or billing state shows at the next Update.
REGISTER_COMPONENT(StoreTillPanel);

namespace {
CashCounterManager* HeldTill() {
  SuperStoreManager* hub = SuperStoreManager::instance;
  if (!hub || hub->playerAtCounterId < 0 || hub->playerAtCounterId >= static_cast<int>(hub->posCounters.size())) return nullptr;
  return hub->Till(hub->playerAtCounterId);
}
}  // namespace

void StoreTillPanel::ReadFields(engine::FieldReader& f) {
  f("cashPanel", cashPanel)("cardPanel", cardPanel)("enteredText", enteredText)("leaveButton", leaveButton);
}

void StoreTillPanel::Start() {
  if (leaveButton)
    leaveButton->onClick.Subscribe(this, [] {
      if (CashCounterManager* till = HeldTill()) till->LeaveCashCounter();
    });
}

void StoreTillPanel::Show(engine::GameObject* object, bool shown) {
  // Acts only on a difference, since Update calls this every frame.
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void StoreTillPanel::Update() {
  CashCounterManager* till = HeldTill();
  // A till from HeldTill proves the store manager's instance is set, so the second half may use it
  // unchecked.
  const bool atTill = till && SuperStoreManager::instance->isAtSuperStoreCounter;
  Show(cashPanel, atTill && till->cashCounterState == CashCounter::CashBilling);
  Show(cardPanel, atTill && till->cashCounterState == CashCounter::CardBilling);
  if (leaveButton) Show(leaveButton->gameObject(), atTill);
  if (atTill && enteredText) {
    // An empty entry is displayed as 0.
    const std::string& entry = till->cardPaymentAmount.empty() ? std::string("0") : till->cardPaymentAmount;
    if (enteredText->text.get() != entry) enteredText->text = entry;
  }
}

}  // namespace game
