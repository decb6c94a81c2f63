// SuperStorePOS: a supermarket counter's tappable terminal; a tap makes the player take its till.
// Paymentmethod sits on the cash and card a shopper holds out, which the player taps at the till.
#pragma once
#include "engine/core/behaviour.h"
#include "premises/interactable_objects.h"
#include "store/cash_counter_manager.h"

namespace game {

class SuperStorePOS : public engine::Behaviour, public InteractableObjects {
 public:
  int counterId = -1;

  void OnHoverItems() override;
  void OnInteract() override;
  void TurnOffOutline() override;
  void SetIdToPOS(int id) { counterId = id; }
};

class Paymentmethod : public engine::Behaviour {
 public:
  PaymentMethod _paymentMethod = PaymentMethod::Cash;
  void ReadFields(engine::FieldReader& f) override;
  void OnInteract(int id) const;
};

}  // namespace game
