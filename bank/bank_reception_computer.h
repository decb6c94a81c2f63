// BankReceptionComputer: a counter's computer, through which the player or a staff member serves the
// visitor seated there; the hub numbers it and asks it for its kind.
#pragma once
#include "engine/core/behaviour.h"

namespace game {

// A counter computer's kind; not the same order as the counters' own actions.
enum class BankCounterType { None = -1, Deposit = 0, Withdraw = 1, AccountOpening = 2, LockerCounter = 3, BillingCounter = 4, LoanCounter = 5 };

class BankReceptionComputer : public engine::Behaviour {
 public:
  int counterId = -1;  // written by the hub at start-up: the counter's index
  BankCounterType counterType = BankCounterType::None;

  void ReadFields(engine::FieldReader& f) override;
  // The identity step of the counter's service. Its panels arrive with the counter HUD; until then
  // a counter has no identity card to show and the call changes nothing.
  void HandleIDVerification() {}
};

}  // namespace game
