// The till's small physical parts: a product on the belt (Superstoreitems, scanned by a tap, then
// sliding off the belt), a change note (Animatecurrancy, flying into the tray or back) and a note
// or coin lying in the counter's drawer (Currancynote, which only clicks when tapped).
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace game {

class CashCounterManager;

enum class BillingItemsAnimationState { OnDesk = 0, AfterBill = 1 };

class Superstoreitems : public engine::Behaviour {
 public:
  static constexpr float kBeltSpeed = 2;
  static constexpr float kBeltEnd = 0.1f;
  float Price = 0;
  int counterId = -1;
  BillingItemsAnimationState animationState = BillingItemsAnimationState::OnDesk;
  engine::Vec3 destructionPoint{0, 0, 0};

  void Setup(int _counterId, float price) {
    counterId = _counterId;
    Price = price;
  }
  void Update() override;
  // A tap at till `id`: billed once, then it slides off the belt.
  void OnInteract(int id);
  // The store cashier's scan: the till clicks on its own speaker and the product stays tappable.
  void OnCashierInteract(int id);
  bool Scanned() const { return animationState == BillingItemsAnimationState::AfterBill; }

 private:
  CashCounterManager* Bill(int id);
};

enum class CurrancyMove { MovetoTry = 0, MovetoBox = 1, Destroy = 2 };

class Animatecurrancy : public engine::Behaviour {
 public:
  engine::Vec3 moneyBoxPos{0, 0, 0};
  CurrancyMove moveState = CurrancyMove::MovetoTry;
  float speed = 6;
  engine::Vec3 destination{0, 0, 0};

  void ReadFields(engine::FieldReader& f) override;
  void Update() override;
  void setCurrenDestination(CurrancyMove move, engine::Vec3 _destination) {
    moveState = move;
    destination = _destination;
  }
};

// A note or coin in the counter's cash drawer. Change is handed from the till's panel, so a tap
// here only answers with the button click; its value is for show.
class Currancynote : public engine::Behaviour {
 public:
  int currancyIndex = 0;
  float currancyValue = 0;
  bool isCent = false;

  void ReadFields(engine::FieldReader& f) override;
  void OnInteract() const;
};

}  // namespace game
