// What the counter computer does with the visitor seated at it and the tray on its desk.
#include "bank/bank_reception_computer.h"

#include "bank/bank_manager.h"
#include "engine/core/game_object.h"

namespace game {

void BankReceptionComputer::FindCashier() {
  accOpenCashier = BankManager::instance ? BankManager::instance->GiveCashierRef(counterId) : nullptr;
  LinkCashierRole();
}

void BankReceptionComputer::HandleIDVerification() {}
void BankReceptionComputer::SetCustomertoCounter(BankCustomer* _customer, BankCounterType, LoanApplication*) {}
void BankReceptionComputer::PlaceMoneyBox(game::MoneyBox*) {}
void BankReceptionComputer::MoveTowardCounterPoint() {}
void BankReceptionComputer::PickBox() {}
void BankReceptionComputer::TagTrayWithCounter() {}
bool BankReceptionComputer::TrayGateLetsPlayerSit() { return true; }
bool BankReceptionComputer::IsTray(engine::GameObject*) { return false; }
void BankReceptionComputer::ShowSeatedLockerScreen() {}
std::string BankReceptionComputer::SeatedAction() const { return ""; }
void BankReceptionComputer::LeaveStepFor(const std::string&) { ExitCounter(); }

}  // namespace game
