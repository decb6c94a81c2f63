// The till's small physical parts: a product on the belt (Superstoreitems, scanned by a tap, then
// sliding off the belt) and a change note (Animatecurrancy, flying into the tray or back).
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

}  // namespace game
