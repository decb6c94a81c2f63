// The supermarket till's panel and keys. The keys reach the supermarket's till once the store is
// built; the pulse is the keys' own.
#include "ui/hud_till.h"

#include "engine/core/fields.h"
#include "engine/platform/platform_services.h"
#include "ui/ui_controller.h"

namespace game {

namespace {
constexpr float kTillHintSeconds = 2;

void LightPulse() { engine::PlatformServices::Get().Vibrate(engine::HapticStrength::Light); }
}  // namespace

void HudTill::ReadFields(engine::FieldReader& f) {
  f("counterCheckOutContainer", counterCheckOutContainer)("cashPaymentBtns", cashPaymentBtns);
  f("cardPaymentBtns", cardPaymentBtns);
}

void HudTill::OnCardBtnPressed(const std::string&) { LightPulse(); }

void HudTill::OnExchangeCurrencyPressed(int) { LightPulse(); }

void HudTill::OnResetExchangeCurrency() {}

void HudTill::OnUndoExchangeCash() {}

void HudTill::OnConfirmCash() {}

void HudTill::AnimateCentsContainer() {
  if (isCentAnimating) return;
  isCentAnimating = true;
  hub.Invoke([this] { isCentAnimating = false; }, kTillHintSeconds);
}

void HudTill::AnimateCardDecimal() {
  if (isCardDecimalAnimating) return;
  isCardDecimalAnimating = true;
  hub.Invoke([this] { isCardDecimalAnimating = false; }, kTillHintSeconds);
}

bool HudTill::GetCashBtnByIndex(int _index, engine::Rect& rect) const {
  if (_index < 0 || _index >= static_cast<int>(cashPaymentBtns.size()) || !cashPaymentBtns[static_cast<size_t>(_index)])
    return false;
  rect = cashPaymentBtns[static_cast<size_t>(_index)]->screenRect();
  return true;
}

}  // namespace game
