// HudTill: the supermarket till's panel: its cash and card payment buttons and keys.
#pragma once
#include <string>
#include <vector>

#include "core/ui_label.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"
#include "ui/hud_part.h"

namespace game {

class HudTill : public HudPart<HudTill> {
 public:
  using HudPart::HudPart;

  // The panel, its payment buttons, and whether a key's hint is still showing.
  UiPanel counterCheckOutContainer;
  std::vector<engine::Ref<engine::RectTransform>> cashPaymentBtns;
  std::vector<engine::Ref<engine::RectTransform>> cardPaymentBtns;
  bool isCentAnimating = false;
  bool isCardDecimalAnimating = false;

  void ReadFields(engine::FieldReader& f);

  void OnCardBtnPressed(const std::string& _val);
  void OnExchangeCurrencyPressed(int _index);
  void OnResetExchangeCurrency();
  void OnUndoExchangeCash();
  void OnConfirmCash();
  void EnableCashExchangePanel(bool) {}
  void EnableCardPanel(bool) {}
  void ResetCounterPanel() {}
  void UpdateCardEnteredText(const std::string&) {}
  void AnimateCentsContainer();
  void AnimateCardDecimal();
  // The screen rectangle of a till payment button; false outside the list.
  bool GetCashBtnByIndex(int _index, engine::Rect& rect) const;
};

}  // namespace game
