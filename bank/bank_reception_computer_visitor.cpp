// What the counter computer does with the visitor seated at it: the identity card and the bank's
// record of it, and what leaving the seat puts away.
#include "bank/bank_customer.h"
#include "bank/bank_manager.h"
#include "bank/bank_reception_camera.h"
#include "bank/bank_reception_computer.h"
#include "bank/bank_reception_staffing.h"
#include "bank/card_machine.h"
#include "bank/deposit_notes.h"
#include "bank/loan_application.h"
#include "bank/money_box.h"
#include "core/game_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "ui/bank_reception_ui.h"
#include "ui/hud_messages.h"

namespace game {

namespace {
void SetText(const engine::Ref<engine::TextMesh>& text, const std::string& value) {
  if (text) text->text = value;
}
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
std::string FullName(const std::string& first, const std::string& last) { return first + " " + last; }
}  // namespace

// Takes the cashier for this counter from the manager. Without a manager the reference is cleared,
// so no earlier cashier stays attached, and LinkCashierRole runs after the assignment in both
// cases.
void BankReceptionComputer::FindCashier() {
  accOpenCashier = BankManager::instance ? BankManager::instance->GiveCashierRef(counterId) : nullptr;
  staffing->LinkCashierRole();
}

// The visitor is stored for every counter type, but the loan is handed on only at a loan counter
// that has an application object. At other counters _loanApplication is ignored.
void BankReceptionComputer::SetCustomertoCounter(BankCustomer* _customer, BankCounterType _counterType, const Loan& _loanApplication) {
  bankCustomer = _customer;
  if (_counterType == BankCounterType::LoanCounter && loanApplication) loanApplication->InitializedLoanApplicationUi(_loanApplication);
}

// ---- identity ----

void BankReceptionComputer::HandleIDVerification() {
  if (!enterCounter || spawnedBriefCase) return;
  BankCustomer* customer = bankCustomer.get();
  // A confirmed card is not drawn again: the call goes to the work step instead. A damaged machine
  // holds that step back but leaves the screens as they are.
  if (IDPass) {
    if (!MachineDamaged) WorkScreenStep();
    return;
  }
  // Billing visitors are not checked against a record, so this branch returns before the mismatch
  // count is read. The panel follows the visitor: shown while one is present, hidden otherwise.
  if (counterType == BankCounterType::BillingCounter) {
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
  // With a mark of 3, counts 0 to 2 bring a regular card, and 3 or more a mismatching one. The
  // flag is only raised here, not lowered.
  if (mismatch) isFake = true;
  // Both setup methods dereference bankCustomer without a test, so an empty seat has to be turned
  // away here.
  if (!customer || MachineDamaged) {
    ResetCustomerUI();
    return;
  }
  if (mismatch) SetupMismatchCustomerUI();
  else SetupRegularCustomerUI();
}

// Fills the card side from the visitor's own data. It also stores customerName, which the setup
// methods pass on to ShowRecord, so it has to run first.
void BankReceptionComputer::ShowIdentityCard(const BankCustomer& customer) {
  if (BankReceptionUI* hud = BankReceptionUI::instance) hud->rejectBTN(true);
  Show(defaultPanel, false);
  if (cardMachine) cardMachine->SetRay(true);
  customerName = FullName(customer.customerName, customer.customerLastName);
  if (BankReceptionUI* hud = BankReceptionUI::instance)
    hud->ShowIdentityCard(customer.Cus_Picture, customerName, customer.issueDate, customer.expireDate, customer.IDNumber);
}

// Writes what it is given without comparing it to the card. The caller decides whether the two
// agree, and an unset text or picture is skipped.
void BankReceptionComputer::ShowRecord(const std::string& issue, const std::string& expiry, const std::string& id,
                                       const std::string& name, const std::string& picture) {
  SetText(JoinTxt, issue);
  SetText(ExpTxt, expiry);
  SetText(IDnumberTxt, id);
  SetText(NameTxt, name);
  if (customerPic) customerPic->material.texture = picture;
}

void BankReceptionComputer::ShowIdentityPanels(const BankCustomer& customer) {
  Show(IDPanel, true);
  if (BankReceptionUI* hud = BankReceptionUI::instance) {
    hud->EnableIdentityUIPanel(true);
    hud->RejectPanel(true);
  }
  if (customer.selectedAction == "Deposit Amount") Show(NoteStack, true);
  if (BankReceptionUI* hud = BankReceptionUI::instance) hud->confirmIDBTN(true);
}

// Card and record are filled from the same fields, so they agree in every text and in the picture.
void BankReceptionComputer::SetupRegularCustomerUI() {
  const BankCustomer& customer = *bankCustomer;
  ShowIdentityCard(customer);
  ShowRecord(customer.issueDate, customer.expireDate, customer.IDNumber, customerName, customer.Cus_Picture);
  Show(blockedStatus, customer.isBlocked);
  ShowIdentityPanels(customer);
}

void BankReceptionComputer::SetupMismatchCustomerUI() {
  // The choice below is random. Without this guard a repeated call could swap the wrong data for
  // the wrong picture while the player is still comparing.
  if (getId) return;
  getId = true;
  BankCustomer& customer = *bankCustomer;
  ShowIdentityCard(customer);
  // Exactly one of the two disagrees with the card: the data or the picture.
  if (engine::Random::Range(0, 2) == 1) {
    // All four texts come from the fake set, while the picture stays the one on the card.
    ShowRecord(customer.GetFakeCustomerJoinedDate(), customer.GetFakeCustomerExpireDate(), customer.GetFakeCustomerID(),
               FullName(customer.customerFakeName, customer.customerFakeLastName), customer.Cus_Picture);
  } else {
    // Here the texts repeat the card, and only the picture differs.
    ShowRecord(customer.issueDate, customer.expireDate, customer.IDNumber, customerName, customer.misMatch_Picture);
  }
  // The marker is this visitor's, not the one the last card left behind.
  Show(blockedStatus, customer.isBlocked);
  ShowIdentityPanels(customer);
  // Only a loan visitor carries the mark on the customer object as well. At other counters isFake
  // on the counter is the only one set here.
  if (counterType == BankCounterType::LoanCounter) customer.isFakeIdentity = true;
}

}  // namespace game
