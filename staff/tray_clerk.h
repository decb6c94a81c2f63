// TrayClerk: a counter clerk that carries the counter's cash tray to a safe and back: the cashier
// officer empties a full tray into the safe, the teller fills an empty one from it.
#pragma once
#include "staff/carrying_clerk.h"

namespace game {

class BankReceptionComputer;

class TrayClerk : public CarryingClerk {
 public:
  static constexpr float kTurnAtRest = 1.0f;
  static constexpr float kSafeReach = 1.5f;
  static constexpr float kSafeWait = 4.0f;
  static constexpr float kBackAtCounter = 2.0f;

  engine::Ref<engine::GameObject> cashBoxOnCounter;
  engine::Ref<engine::GameObject> SafePoint;
  int SafeIndex = -1;
  engine::Ref<engine::GameObject> cashBoxInHand;
  int counterId = -1;

  // What the counter computer calls.
  void GetCounterRef(engine::GameObject* counter, int id);
  void GetCashBox(engine::GameObject* cashBox) { cashBoxOnCounter = cashBox; }
  void GetSafePoint(engine::GameObject* safepoint, int index) {
    SafePoint = safepoint;
    SafeIndex = index;
  }

  void PickCashBox();
  void PickUpCashBoxFromCounter();
  void MoveTowardSafe();
  void MoveBackToCounter();
  void PlacedMoneyBoxOnCounter();

  // The object of the counter computer this clerk serves.
  virtual engine::Ref<engine::GameObject>& Reception() = 0;

 protected:
  // The state at the safe and the vault's transfer there.
  virtual Employeestate StateAtSafe() const = 0;
  virtual void TransferAtSafe(engine::GameObject* tray, int safeIndex) = 0;
  void TripStep() override;
  // A clerk sent away with the tray in hand puts it back on its counter, stacks and all.
  void UnRegisterWithWorkManager() override;
  // A clerk whose trip the player cut short comes back to work with the tray and puts it down.
  void OnArrivedAtWork() override;

 private:
  BankReceptionComputer* Computer();
  bool HoldsTray() const;
  void HandTrayToCounter(BankReceptionComputer& computer);
  // A tray still in hand goes onto the counter, or down where the clerk stands when the counter has one.
  void ReturnHeldTray();
  engine::Routine WaitAndChangeState();
};

}  // namespace game
