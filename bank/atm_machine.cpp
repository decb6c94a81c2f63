// The ATM's serving spot, withdrawals, top-ups, signs and hover.
#include "bank/atm_machine.h"

#include <algorithm>
#include <limits>

#include "bank/bank_manager.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/graphics/text_mesh.h"
#include "premises/item_hands.h"
#include "ui/game_tutorial_manager.h"
#include "ui/hud_atm_refill.h"
#include "ui/hud_counters.h"

namespace game {

// Keeps one ATM's balance and lets a single visitor at a time draw on it. GetServingPoint claims
// the machine, DeductRandomAmount takes cash out and credits the player, and FreeServingPoint ends
// the claim. UpdateBalanceSigns turns the balance into either the cash display or the low-balance
// panel with a refill request. Hovering offers a refill button only while the machine is
// registered and not in use, and OnHover remembers that this machine made the offer.
REGISTER_COMPONENT(AtmMachine);

void AtmMachine::ReadFields(engine::FieldReader& f) {
  BankMachines::ReadFields(f);
  f("minDeduction", minDeduction)("maxDeduction", maxDeduction)("atmServingPoint", atmServingPoint);
  f("lowBalancePanel", lowBalancePanel)("balanceCanvas", balanceCanvas)("totalBalanceText", totalBalanceText);
}

std::pair<engine::Transform*, AtmMachine*> AtmMachine::GetServingPoint() {
  // A balance below 1 refuses the visitor as well, so nobody is sent to an empty machine. On
  // success both flags are set together, and the caller has to see that FreeServingPoint is called
  // later, or the ATM stays taken.
  if (isOccupie || totalBalance < 1 || !atmServingPoint) return {nullptr, nullptr};
  if (HudCounters::instance) HudCounters::instance->UpdateGameProgressText(false, "");
  isOccupie = inUse = true;
  return {&atmServingPoint->transform(), this};
}

int AtmMachine::DeductRandomAmount() {
  // A range that is empty or reversed is a fixed amount, minDeduction.
  const int r = engine::Random::Range(minDeduction, maxDeduction);
  // The balance caps the draw: with 25 left and a draw of 40, 25 is paid and the balance ends at
  // 0. The inner max keeps the upper bound from falling below zero, which std::clamp does not
  // allow.
  const int amount = std::clamp(r, 0, std::max(totalBalance, 0));
  totalBalance -= amount;
  // The percentage is cut to a whole number: 25 earns 25 + 150 / 100 = 26, while 16 or less earns
  // no bonus because 16 * 6 / 100 is 0.
  const int earned = Earning(amount);
  engine::log::Info("ATM pays out {}; the bank earns {}", amount, earned);
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(earned);
  if (HudCounters::instance) HudCounters::instance->UpdateCurrency(earned);
  balanceSaved();
  return amount;
}

int AtmMachine::addCash(int cash) {
  // A balance never wraps round, however many top-ups it takes.
  const int before = totalBalance;
  // The sum is widened before adding, so the int cannot overflow ahead of the cap. With 2147483600
  // held and 100 added, the balance stops at 2147483647 and 47 is returned, which tells the caller
  // how much was really taken.
  const long long sum = static_cast<long long>(totalBalance) + cash;
  totalBalance = static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
  LogEvent("CashAddedInAtm");
  balanceSaved();
  return totalBalance - before;
}

void AtmMachine::AvailablebalancePanel(bool show) {
  // While the object is being interacted with, the display stays as it was, even when
  // UpdateBalanceSigns asks for a change; the low-balance panel has no such hold.
  if (isObjectInteracting) return;
  if (balanceCanvas) balanceCanvas->SetActive(show);
  if (show && totalBalanceText) totalBalanceText->text = " Cash:$" + std::to_string(totalBalance);
}

void AtmMachine::balancePanel(bool show) {
  if (lowBalancePanel) lowBalancePanel->SetActive(show);
}

void AtmMachine::HandleRefillMessage() {
  // The signs can be updated many times while the ATM is empty, so the flag limits the message and
  // the event to one per empty spell. UpdateBalanceSigns clears it once there is cash again.
  if (hasTriggeredRefillMessage) return;
  hasTriggeredRefillMessage = true;
  if (HudCounters::instance) HudCounters::instance->UpdateGameProgressText(true, kRefillMessage);
  LogEvent("AtmLowBlncd");
}

void AtmMachine::UpdateBalanceSigns() {
  if (totalBalance <= 0) {
    balancePanel(true);
    AvailablebalancePanel(false);
    HandleRefillMessage();
  } else {
    balancePanel(false);
    AvailablebalancePanel(true);
    ResetRefillFlag();
  }
}

void AtmMachine::OnHoverItems() {
  if (!HandsAreEmpty()) return;
  GameTutorialManager* tutorial = GameTutorialManager::instance;
  const std::string area = "Serve_AtmCustomer", task = "Atm_Customer";
  const std::string gone = "Atm_Customer_Gone", goTo = "Goto_AtmMachine_";
  // During the tutorial the ATM does not react to hovering until the step that AtmCustomer reports
  // on its way out, Atm_Customer_Gone, is complete.
  if (tutorial && !tutorial->IsAreaTutorialComplete(area, task, &gone)) return;
  HoverAsMachine();
  // Only an ATM the bank hub has registered takes a refill: one in the storage room, thrown
  // outside or being moved would leave the player's cash with nothing to load. An ATM a visitor
  // takes while hovered withdraws the button it showed.
  const bool registered = BankManager::instance && BankManager::instance->IsRegisteredAtm(gameObject());
  if (inUse || !registered) return WithdrawRefillOffer();
  if (HudAtmRefill::instance) HudAtmRefill::instance->OnHoverAtmBtn();
  OnHover = true;
  if (tutorial && !tutorial->IsAreaTutorialComplete(area, task, &goTo)) tutorial->OnSubTaskComplete(task, goTo, &area);
}

void AtmMachine::WithdrawRefillOffer() {
  // Only the machine that made the offer may withdraw it here; otherwise hovering over a busy ATM
  // would also hide the button when it had not shown it.
  if (!OnHover) return;
  OnHover = false;
  if (HudAtmRefill::instance) HudAtmRefill::instance->OffAtmBtn();
}

void AtmMachine::TurnOffOutline() {
  SetItemOutline(gameObject(), false);
  if (HudAtmRefill::instance) HudAtmRefill::instance->OffAtmBtn();
  OnHover = false;
}

}  // namespace game
