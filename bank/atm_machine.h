// AtmMachine: a placed ATM: the spot where one visitor at a time stands, its balance and the
// withdrawals from it, its signs and refill request, and its claims.
#pragma once
#include <utility>

#include "bank/bank_machines.h"
#include "engine/core/ref.h"

namespace engine {
class TextMesh;
}

namespace game {

class AtmMachine : public BankMachines {
 public:
  static constexpr const char* kRefillMessage = "Need To Refill Atm Amount";
  // The player's cut of each withdrawal, in percent.
  static constexpr int kEarningPercent = 6;

  int minDeduction = 10;
  int maxDeduction = 50;
  engine::Ref<engine::GameObject> atmServingPoint;
  bool isOccupie = false;  // a visitor has been sent here
  bool inUse = false;      // a visitor is using it
  bool OnHover = false;    // the crosshair rests on it
  bool inEmployeeUse = false;  // an ATM officer has claimed it for refilling
  bool hasTriggeredRefillMessage = false;  // the request was shown for this empty spell
  engine::Ref<engine::GameObject> lowBalancePanel;
  engine::Ref<engine::GameObject> balanceCanvas;
  engine::Ref<engine::TextMesh> totalBalanceText;

  AtmMachine() { machineType = MachineType::AtmMachine; }
  void ReadFields(engine::FieldReader& f) override;

  // Takes the spot when the ATM is free and holds cash: (the spot, this ATM); else (null, null).
  std::pair<engine::Transform*, AtmMachine*> GetServingPoint();
  void FreeServingPoint() { isOccupie = inUse = false; }
  // One withdrawal: a random amount in [minDeduction, maxDeduction), at most the balance; the
  // player earns it plus kEarningPercent. Returns the amount taken.
  int DeductRandomAmount();
  // The player's earning for a withdrawal of `amount`.
  static int Earning(int amount) { return amount + amount * kEarningPercent / 100; }
  // Returns what the ATM took: all of it, unless the balance would pass the largest int.
  int addCash(int cash);
  void AvailablebalancePanel(bool show);
  void balancePanel(bool show);
  void HandleRefillMessage();
  void ResetRefillFlag() { hasTriggeredRefillMessage = false; }
  bool onHover() const { return OnHover; }
  bool MachineInUse() const override { return inUse; }

  void OnHoverItems() override;
  void TurnOffOutline() override;

 protected:
  void UpdateBalanceSigns() override;

 private:
  // Hides the refill button this ATM showed and stops taking refills.
  void WithdrawRefillOffer();
};

}  // namespace game
