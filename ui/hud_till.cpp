// The supermarket till's panel and keys. The keys reach the till the player holds (none, logged,
// when the player holds none); the pulse is the keys' own.
#include "ui/hud_till.h"

#include "engine/core/fields.h"
#include "engine/platform/platform_services.h"
#include "store/cash_counter_manager.h"
#include "store/super_store_manager.h"
#include "ui/ui_controller.h"

namespace game {

namespace {
// Passes the till panel's key presses to the till at the player's current counter and keeps two
// timed hint flags. The till is looked up again on each press rather than stored, so the keys
// follow the player from one counter to another. A press with no till found goes no further.
constexpr float kTillHintSeconds = 2;

void LightPulse() { engine::PlatformServices::Get().Vibrate(engine::HapticStrength::Light); }

// Null when there is no store or no till for the counter id, so callers test the result before
// using it.
CashCounterManager* PlayerTill() {
  SuperStoreManager* store = SuperStoreManager::instance;
  return store ? store->Till(store->playerAtCounterId) : nullptr;
}
}  // namespace

void HudTill::ReadFields(engine::FieldReader& f) {
  f("counterCheckOutContainer", counterCheckOutContainer)("cashPaymentBtns", cashPaymentBtns);
  f("cardPaymentBtns", cardPaymentBtns);
}

// The pulse comes before the lookup, so the key is felt even when no till takes the press.
void HudTill::OnCardBtnPressed(const std::string& _val) {
  LightPulse();
  if (CashCounterManager* till = PlayerTill()) till->OnInteractionWithCardSwipeMachine(_val);
}

void HudTill::OnExchangeCurrencyPressed(int _index) {
  LightPulse();
  if (CashCounterManager* till = PlayerTill()) till->CreateCash(_index);
}

void HudTill::OnResetExchangeCurrency() {
  if (CashCounterManager* till = PlayerTill()) till->OnResetExchangeCurrency();
}

void HudTill::OnUndoExchangeCash() {
  if (CashCounterManager* till = PlayerTill()) till->RollBackCurrancy();
}

void HudTill::OnConfirmCash() {
  if (CashCounterManager* till = PlayerTill()) till->OnConfirmChange();
}

void HudTill::AnimateCentsContainer() {
  // A call during a running hint is ignored, so it neither extends the hint nor queues a second
  // reset: calls at 0 s and 1 s still end at 2 s.
  if (isCentAnimating) return;
  isCentAnimating = true;
  hub.Invoke([this] { isCentAnimating = false; }, kTillHintSeconds);
}

// Has its own flag, so this hint can run while the cents hint is showing.
void HudTill::AnimateCardDecimal() {
  if (isCardDecimalAnimating) return;
  isCardDecimalAnimating = true;
  hub.Invoke([this] { isCardDecimalAnimating = false; }, kTillHintSeconds);
}

bool HudTill::GetCashBtnByIndex(int _index, engine::Rect& rect) const {
  // The negative check must come before the cast to size_t, which would turn -1 into a huge index.
  // On false, for a bad index or an unset button, rect is left untouched.
  if (_index < 0 || _index >= static_cast<int>(cashPaymentBtns.size()) || !cashPaymentBtns[static_cast<size_t>(_index)])
    return false;
  rect = cashPaymentBtns[static_cast<size_t>(_index)]->screenRect();
  return true;
}

}  // namespace game
