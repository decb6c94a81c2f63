// BankReceptionIdentity: a counter's identity check. The ID scanner, the visitor's card on the HUD
// beside the bank's record of it on the monitor, the mismatching card due every few visitors and
// its penalty, and confirming the identity. Owned by its BankReceptionComputer.
#pragma once
#include <string>

#include "engine/core/ref.h"

namespace game {

class BankCustomer;
class BankReceptionComputer;
class CardMachine;

class BankReceptionIdentity {
 public:
  explicit BankReceptionIdentity(BankReceptionComputer& owner) : computer(owner) {}
  BankReceptionIdentity(const BankReceptionIdentity&) = delete;
  BankReceptionIdentity& operator=(const BankReceptionIdentity&) = delete;
  // This part of `computer`, for a caller that needs no other part of it.
  static BankReceptionIdentity& Of(BankReceptionComputer& computer);

  engine::Ref<CardMachine> cardMachine;  // the counter's ID scanner
  bool IDPass = false;
  bool MachineDamaged = false;
  int ServedCustomerCount = 0;
  int FakeCustomerCameAfter = 3;
  bool isFake = false;
  bool getId = false;
  int XPDeduct = 4;
  int moneyDeduct = 20;
  std::string customerName;  // "first last" of the last card shown

  // The frame's identity step while the player sits and no briefcase lies on the desk.
  void HandleIDVerification();
  void SetupRegularCustomerUI();
  void SetupMismatchCustomerUI();
  // Scanner beam, HUD card, cash and reject panels off; every screen hidden but the idle one.
  void ResetCustomerUI();
  void ResetIDVerificationUI();
  void OnPressConfirmID();
  void ApplyFakeCustomerPenalty();

 private:
  void ShowIdentityCard(const BankCustomer& customer);
  void ShowRecord(const std::string& issue, const std::string& expiry, const std::string& id,
                  const std::string& name, const std::string& picture);
  void ShowIdentityPanels(const BankCustomer& customer);

  BankReceptionComputer& computer;
};

}  // namespace game
