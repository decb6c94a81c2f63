// BankReceptionIdentity: the identity card beside the bank's record of it, the mismatching card and
// its penalty, confirming the identity; and the hub's forwarders to it.
#include "bank/bank_reception_identity.h"

#include "bank/bank_customer.h"
#include "bank/bank_manager.h"
#include "bank/bank_reception_camera.h"
#include "bank/bank_reception_computer.h"
#include "bank/bank_reception_screens.h"
#include "bank/bank_reception_seat.h"
#include "bank/bank_reception_serving.h"
#include "bank/bank_reception_serving_steps.h"
#include "bank/bank_reception_staffing.h"
#include "bank/card_machine.h"
#include "core/game_events.h"
#include "core/player_data_manager.h"
#include "bank/deposit_notes.h"
#include "bank/loan_application.h"
#include "bank/money_box.h"
#include "core/game_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "ui/bank_reception_ui.h"
#include "ui/hud_counters.h"
#include "ui/hud_messages.h"

namespace game {

using namespace serving_steps;

namespace {
std::string FullName(const std::string& first, const std::string& last) { return first + " " + last; }
}  // namespace

// ---- identity ----

void BankReceptionIdentity::HandleIDVerification() {
  // The seat raises enterCounter when the glide in starts and lowers it when the glide out ends,
  // so this step can already run while the camera is moving.
  if (!computer.seat->enterCounter || computer.serving->spawnedBriefCase) return;
  BankCustomer* customer = computer.bankCustomer.get();
  // OnPressConfirmID raises IDPass. From then on the card and record are left alone, and each call
  // drives the work screens unless the scanner is damaged.
  if (IDPass) {
    if (!MachineDamaged) computer.WorkScreenStep();
    return;
  }
  // The bill is shown again on each call until it is confirmed. OnPressConfirmID hides the panel
  // and raises IDPass, so the branch above then keeps it from coming back.
  if (computer.counterType == BankCounterType::BillingCounter) {
    BankReceptionUI* hud = BankReceptionUI::instance;
    if (!hud) return;
    hud->EnableBillPanel(customer != nullptr);
    if (customer) {
      const Bill& bill = customer->customerBillInfo;
      hud->InitializedBillUidata(bill.type, bill.consumerName, bill.id, static_cast<float>(bill.amount));
    }
    return;
  }
  // Staff keep counting past the mark while the player is away; the card is due from it on.
  const bool mismatch = ServedCustomerCount >= FakeCustomerCameAfter;
  // With the default mark of 3, counts 0, 1 and 2 give a regular card, and 3 or more a mismatching
  // one. The flag is raised even when no visitor is present yet.
  if (mismatch) isFake = true;
  // Returning here also guarantees a visitor to the two setup methods, which dereference
  // bankCustomer directly.
  if (!customer || MachineDamaged) {
    ResetCustomerUI();
    return;
  }
  // The regular card is filled again on each call, while the mismatching one is drawn once and
  // then held by getId.
  if (mismatch) SetupMismatchCustomerUI();
  else SetupRegularCustomerUI();
}

// Has to come before ShowRecord: customerName is set here, and the callers pass it on as the
// record's name.
void BankReceptionIdentity::ShowIdentityCard(const BankCustomer& customer) {
  if (BankReceptionUI* hud = BankReceptionUI::instance) hud->rejectBTN(true);
  Show(computer.screens->defaultPanel, false);
  if (cardMachine) cardMachine->SetRay(true);
  customerName = FullName(customer.customerName, customer.customerLastName);
  if (BankReceptionUI* hud = BankReceptionUI::instance)
    hud->ShowIdentityCard(customer.Cus_Picture, customerName, customer.issueDate, customer.expireDate, customer.IDNumber);
}

// The record is whatever the caller passes in, with no comparison to the card. Texts or a picture
// that are not set are left out.
void BankReceptionIdentity::ShowRecord(const std::string& issue, const std::string& expiry, const std::string& id,
                                       const std::string& name, const std::string& picture) {
  SetText(computer.screens->JoinTxt, issue);
  SetText(computer.screens->ExpTxt, expiry);
  SetText(computer.screens->IDnumberTxt, id);
  SetText(computer.screens->NameTxt, name);
  if (computer.screens->customerPic) computer.screens->customerPic->material.texture = picture;
}

void BankReceptionIdentity::ShowIdentityPanels(const BankCustomer& customer) {
  Show(computer.screens->IDPanel, true);
  if (BankReceptionUI* hud = BankReceptionUI::instance) {
    hud->EnableIdentityUIPanel(true);
    hud->RejectPanel(true);
  }
  // The note stack appears together with the card, and only for this exact action text.
  if (customer.selectedAction == "Deposit Amount") Show(computer.serving->NoteStack, true);
  if (BankReceptionUI* hud = BankReceptionUI::instance) hud->confirmIDBTN(true);
}

void BankReceptionIdentity::SetupRegularCustomerUI() {
  const BankCustomer& customer = *computer.bankCustomer;
  ShowIdentityCard(customer);
  ShowRecord(customer.issueDate, customer.expireDate, customer.IDNumber, customerName, customer.Cus_Picture);
  Show(computer.screens->blockedStatus, customer.isBlocked);
  ShowIdentityPanels(customer);
}

void BankReceptionIdentity::SetupMismatchCustomerUI() {
  // PlayerEntersCounter clears getId, so standing up and sitting down again can give the same
  // visitor a different mismatch. While the player stays seated the first choice holds.
  if (getId) return;
  getId = true;
  BankCustomer& customer = *computer.bankCustomer;
  ShowIdentityCard(customer);
  // Exactly one of the two disagrees with the card: the data or the picture.
  if (engine::Random::Range(0, 2) == 1) {
    // Dates, number and name are all fake here, but the picture matches the card.
    ShowRecord(customer.GetFakeCustomerJoinedDate(), customer.GetFakeCustomerExpireDate(), customer.GetFakeCustomerID(),
               FullName(customer.customerFakeName, customer.customerFakeLastName), customer.Cus_Picture);
  } else {
    // The reverse case: every text matches the card and only the picture is wrong.
    ShowRecord(customer.issueDate, customer.expireDate, customer.IDNumber, customerName, customer.misMatch_Picture);
  }
  // The marker is this visitor's, not the one the last card left behind.
  Show(computer.screens->blockedStatus, customer.isBlocked);
  ShowIdentityPanels(customer);
  if (computer.counterType == BankCounterType::LoanCounter) customer.isFakeIdentity = true;
}

void BankReceptionIdentity::OnPressConfirmID() {
  // Runs before bankCustomer is read, so the test below judges the visitor that is left after this
  // call.
  computer.ForgetServedVisitors();
  if (!computer.bankCustomer) return;
  // A blocked visitor gets no further: IDPass stays down, so HandleIDVerification goes on showing
  // the card and no work step starts from here.
  if (computer.bankCustomer->isBlocked) {
    ShowInstruction("Account Blocked By Manager!");
    return;
  }
  BankReceptionUI* hud = Hud();
  if (computer.counterType == BankCounterType::BillingCounter && hud) hud->EnableBillPanel(false);
  if (computer.counterType == BankCounterType::LoanCounter) {
    Show(computer.screens->defaultPanel, true);
    computer.OnConfirmLoanCounterBtn();
  }
  // Raised before the work step below. From now on HandleIDVerification takes its work branch and
  // does not bring back the card panels hidden here.
  IDPass = true;
  if (hud) {
    hud->confirmIDBTN(false);
    hud->EnableIdentityUIPanel(false);
  }
  // Starts the work at once instead of waiting for the next HandleIDVerification call.
  computer.WorkScreenStep();
  // This step is reported for every counter type. Deposit, withdraw and locker counters then add
  // one of their own, and the others report nothing more.
  Tutorial("Bank_Customer", "Press_Confirmid", "Serve_BankCustomer");
  if (computer.counterType == BankCounterType::Deposit)
    Tutorial("Deposit_Customer", "Press_Confirmid_Deposit", "Serve_DepositCustomer");
  else if (computer.counterType == BankCounterType::Withdraw)
    Tutorial("WithDraw_Customer", "Press_Withdraw_ConfirmID", "Serve_WithDrawCustomer");
  else if (computer.counterType == BankCounterType::LockerCounter)
    Tutorial("Locker_Customer", "Press_Locker_ConfirmID", "Serve_LockerCustomer");
}

// The deductions are stored as positive numbers and negated in the calls, so the default 20
// becomes UpdateCash(-20). Player data and HUD counters are updated separately, and either one is
// skipped if it has no instance.
void BankReceptionIdentity::ApplyFakeCustomerPenalty() {
  ShowInstruction("Penalty Applied \xe2\x80\x94 fake ID customer served.");
  engine::log::Info("Counter {} takes {} cash back for a mismatching card served", computer.counterId, moneyDeduct);
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateXP(-XPDeduct);
  if (HudCounters::instance) HudCounters::instance->MinusUpdateXP(-XPDeduct);
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(-moneyDeduct);
  if (HudCounters::instance) HudCounters::instance->UpdateCurrency(-moneyDeduct);
  isFake = false;
  // Starts the count below zero: with a mark of 3 it must rise by 4 before the next mismatching
  // card, against 3 from the initial 0.
  ServedCustomerCount = -1;
}

// Touches only the card's HUD parts. The scanner beam, the cash panel and the monitor are left to
// ResetCustomerUI.
void BankReceptionIdentity::ResetIDVerificationUI() {
  if (BankReceptionUI* hud = Hud()) {
    hud->EnableIdentityUIPanel(false);
    hud->confirmIDBTN(false);
    hud->rejectBTN(false);
  }
}

void BankReceptionIdentity::ResetCustomerUI() {
  if (cardMachine) cardMachine->SetRay(false);
  if (BankReceptionUI* hud = BankReceptionUI::instance) {
    hud->CashPanel(false);
    hud->RejectPanel(false);
    hud->EnableIdentityUIPanel(false);
  }
  // The idle screen is among those hidden by this call, so it has to be shown afterwards. In the
  // reverse order the monitor would end up blank.
  computer.DisableAllPanels();
  Show(computer.screens->defaultPanel, true);
}

BankReceptionIdentity& BankReceptionIdentity::Of(BankReceptionComputer& computer) { return *computer.identity; }

// These forwarders let callers use the hub without knowing the identity part, which must be set
// before the first call.
void BankReceptionComputer::HandleIDVerification() { identity->HandleIDVerification(); }
void BankReceptionComputer::ResetCustomerUI() { identity->ResetCustomerUI(); }
void BankReceptionComputer::OnPressConfirmID() { identity->OnPressConfirmID(); }
void BankReceptionComputer::ResetIDVerificationUI() { identity->ResetIDVerificationUI(); }
void BankReceptionComputer::ApplyFakeCustomerPenalty() { identity->ApplyFakeCustomerPenalty(); }

}  // namespace game
