// BankSafe: hover and tap with a held tray, the staff transfers and the slot queries.
#include "bank/bank_safe.h"

#include "bank/bank_manager.h"
#include "bank/money_box.h"
#include "bank/vault_steps.h"
#include "core/game_controller.h"
#include "core/game_events.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "ui/hud_messages.h"

namespace game {
// Moves money between the safe's slots and a cash tray, with the tray's own methods doing the
// transfer. A player's tap takes the tray in hand, raises isTransferring and picks the direction
// by whether that tray is empty. The staff entry points make the same tray calls for the tray they
// are given. Both routes hand over a callback that lowers the flag at the end, and the slot
// queries only read safePoints.
REGISTER_COMPONENT(BankSafe);

MoneyBox* BankSafe::HeldTray() {
  const GameController* game = GameController::instance;
  return game && game->currentPicketItem ? game->currentPicketItem->GetComponent<MoneyBox>() : nullptr;
}

void BankSafe::SafePoint::ReadFields(engine::FieldReader& f) {
  f("point", point);
  f("isOccupied", isOccupied);
}

void BankSafe::ReadFields(engine::FieldReader& f) { f("safePoints", safePoints); }

int BankSafe::FirstFreeSlot() const {
  // A slot without a point is passed over even when it is not taken. With slot 0 taken, slot 1
  // lacking a point and slot 2 free, the result is 2.
  for (size_t i = 0; i < safePoints.size(); ++i)
    if (!safePoints[i].isOccupied && safePoints[i].point) return static_cast<int>(i);
  return -1;
}

engine::GameObject* BankSafe::NoteStackAt(int index) const {
  // The -1 that FirstFreeSlot returns for a full safe is accepted here and gives null. Past this
  // check the answer rests on the point's children, not on isOccupied.
  if (index < 0 || index >= static_cast<int>(safePoints.size()) || !safePoints[index].point) return nullptr;
  const engine::Transform& point = safePoints[index].point->transform();
  return point.childCount() > 0 ? point.GetChild(0)->gameObject() : nullptr;
}

std::function<void()> BankSafe::Completion() {
  engine::Ref<BankSafe> self(this);
  return [self] {
    if (self) self->OnTransferComplete();
  };
}

bool BankSafe::CheckForAvailableSafePoint() const { return FirstFreeSlot() >= 0; }

bool BankSafe::CheckForMoneyInSafe() const {
  for (const SafePoint& slot : safePoints)
    if (slot.isOccupied) return true;
  return false;
}

void BankSafe::OnHoverItems() {
  const MoneyBox* tray = HeldTray();
  if (!tray) return;
  ShowGeneralHover(tray->CheckBoxEmpty() ? kPickHover : kPlaceHover);
}

void BankSafe::OnInteract() {
  MoneyBox* tray = HeldTray();
  if (isTransferring) return;
  if (!tray) {
    // The safe only trades with a held cash tray; a tap without one says so instead of doing nothing.
    ShowInstruction(kNeedTray);
    return;
  }
  // Raised before the tray is called, so a callback that runs during the call still leaves the
  // flag lowered.
  isTransferring = true;
  auto done = Completion();
  if (tray->CheckBoxEmpty()) {
    tray->PlacedMoneyInTray(*this, done);
    if (TutorialStepDone("Serve_WithDrawCustomer", "WithDraw_Customer", "Pick_WithDraw_CashTray"))
      CompleteTutorialStep("Serve_WithDrawCustomer", "WithDraw_Customer", "PickMoney_FromSafe");
    return;
  }
  tray->PlacedMoneyInSafe(*this, done);
  if (TutorialStepDone("Serve_DepositCustomer", "Deposit_Customer", "Pick_Deposit_CashTray")) {
    CompleteTutorialStep("Serve_DepositCustomer", "Deposit_Customer", "Place_InLocker");
    BankManager* bank = BankManager::instance;
    // The flag is set together with the unlock, so while it stays true later deposits skip this
    // block.
    if (bank && bank->bankSaveableData && !bank->bankSaveableData->CounterReadyForCashierOfficer) {
      bank->bankSaveableData->CounterReadyForCashierOfficer = true;
      bank->CounterUnlockForEmployee(1);
    }
  }
}

void BankSafe::PlaceMoneyInSafe(engine::GameObject* tray) {
  MoneyBox* box = tray ? tray->GetComponent<MoneyBox>() : nullptr;
  if (!box) return;
  box->PlacedMoneyInSafe(*this, Completion());
}

void BankSafe::PickFromSafe(engine::GameObject* tray) {
  MoneyBox* box = tray ? tray->GetComponent<MoneyBox>() : nullptr;
  if (!box) return;
  box->PlacedMoneyInTray(*this, Completion());
}

}  // namespace game
