// The counter computer: its parts, the authored fields read into them, its registry, its frame step,
// the seated visitor and the forwarders to the screens.
#include "bank/bank_reception_computer.h"

#include "bank/bank_reception_identity.h"
#include "bank/bank_reception_screens.h"
#include "bank/bank_reception_seat.h"
#include "bank/bank_reception_serving.h"
#include "bank/bank_reception_staffing.h"
#include "bank/bank_reception_tray.h"

#include "engine/audio/audio_clip.h"

#include <algorithm>

#include "bank/bank_customer.h"
#include "bank/bank_reception_camera.h"
#include "bank/card_machine.h"
#include "bank/loan_application.h"
#include "bank/money_box.h"
#include "engine/core/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace game {

// Ties a counter's parts into one component. The constructor builds the parts and binds the
// forwarded fields to them, ReadFields fills them from authored data, and Awake adds the counter
// to the list that All and WithCounterId use. Each frame Update drops visitors who have left, then
// runs the staffing, identity, screen, briefcase and tray steps in a fixed order. bankCustomer is
// set when a visitor is seated and cleared once that visitor has left the counter.
REGISTER_COMPONENT(BankReceptionComputer);

namespace {
// A static inside a function is built on first use, so the list exists whenever a counter asks for
// it, whatever order the program's globals are set up in. Entries are handles that can become
// empty, which is why the search and the clean-up both test them.
std::vector<engine::Ref<BankReceptionComputer>>& Registry() {
  static std::vector<engine::Ref<BankReceptionComputer>> computers;
  return computers;
}
}  // namespace

// Members are initialized in the order the class declares them, parts first, so each reference
// binds to a part that already exists. The references point into those part objects: replacing one
// of the unique_ptrs later would leave them dangling. The parts receive *this while the computer
// is half built, so their constructors must not use the forwarded fields, which are not bound yet.
BankReceptionComputer::BankReceptionComputer()
    : seat(std::make_unique<BankReceptionSeat>(*this)),
      staffing(std::make_unique<BankReceptionStaffing>(*this)),
      deskTray(std::make_unique<BankReceptionTray>(*this)),
      screens(std::make_unique<BankReceptionScreens>()),
      identity(std::make_unique<BankReceptionIdentity>(*this)),
      serving(std::make_unique<BankReceptionServing>(*this)),
      enterCounter(seat->enterCounter),
      playerStartPosition(seat->playerStartPosition),
      playerStartRotation(seat->playerStartRotation),
      initialFieldOfView(seat->initialFieldOfView),
      initialPos(seat->initialPos),
      initialRotation(seat->initialRotation),
      focusCoustomerFieldOfView(seat->focusCoustomerFieldOfView),
      MoneyBox(deskTray->MoneyBox),
      boxPointOccupied(deskTray->boxPointOccupied),
      spawnedBriefCase(serving->spawnedBriefCase),
      isReportGen(serving->isReportGen),
      giveAmount(screens->giveAmount),
      defaultPanel(screens->defaultPanel),
      loanReportPanel(screens->loanReportPanel),
      loanReportGenRowContainer(screens->loanReportGenRowContainer) {}
// Defined here, where the part types are complete. With only the header's forward declarations,
// unique_ptr could not delete them.
BankReceptionComputer::~BankReceptionComputer() = default;

// The authored names form one flat set on the computer, while the values land in whichever part
// owns them. A member can move to another part as long as its string here stays the same.
void BankReceptionComputer::ReadFields(engine::FieldReader& f) {
  f("counterType", counterType)("counterId", counterId)("receptionCamScript", seat->receptionCamScript);
  engine::AudioClip::Read(f, "btnSound", serving->btnSound);
  engine::AudioClip::Read(f, "cashSound", serving->cashSound);
  f("ReceptionCounterCam", seat->ReceptionCounterCam)("initialFieldOfView", seat->initialFieldOfView)("initialPos", seat->initialPos);
  f("initialRotation", seat->initialRotation)("focusCoustomerFieldOfView", seat->focusCoustomerFieldOfView);
  f("accOpenPanel", screens->accOpenPanel)("fName", screens->fName)("lName", screens->lName);
  f("withdrawPanel", screens->withdrawPanel)("wName", screens->wName)("totalAmount", screens->totalAmount)("giveAmount", screens->giveAmount);
  f("depositPanel", screens->depositPanel)("dName", screens->dName)("Amount", screens->Amount)("receivedAmount", screens->receivedAmount);
  f("defaultPanel", screens->defaultPanel)("IDPanel", screens->IDPanel)("customerPic", screens->customerPic)("JoinTxt", screens->JoinTxt)("ExpTxt", screens->ExpTxt);
  f("IDnumberTxt", screens->IDnumberTxt)("NameTxt", screens->NameTxt)("NoSignalPanel", screens->NoSignalPanel);
  f("LockerInwardPanel", screens->LockerInwardPanel)("LockerInFirstName", screens->LockerInFirstName)("LockerInLastName", screens->LockerInLastName);
  f("LockerWithdrawPanel", screens->LockerWithdrawPanel)("LockerWFirstName", screens->LockerWFirstName)("LockerWLastName", screens->LockerWLastName);
  f("NoteStack", serving->NoteStack)("noteSpawnPoint", serving->noteSpawnPoint)("handPoint", serving->handPoint)("MoneyBox", deskTray->MoneyBox)("BoxPoint", deskTray->BoxPoint);
  f("cardMachine", identity->cardMachine)("FakeCustomerCameAfter", identity->FakeCustomerCameAfter)("XPDeduct", identity->XPDeduct)("moneyDeduct", identity->moneyDeduct);
  f("lockerItemsSpawnPoints", serving->lockerItemsSpawnPoints)("briefCase", serving->briefCase)("briefCaseSpawnedPoint", serving->briefCaseSpawnedPoint);
  f("accountOpenMinPercentage", serving->accountOpenMinPercentage)("accountOpenMaxPercentage", serving->accountOpenMaxPercentage);
  f("MaxAccOpenServed", serving->MaxAccOpenServed)("loanApplication", serving->loanApplication)("loanReportPanel", screens->loanReportPanel);
  f("loanReportGenRowContainer", screens->loanReportGenRowContainer)("blockedStatus", screens->blockedStatus);
}

void BankReceptionComputer::Awake() { Registry().push_back(this); }

void BankReceptionComputer::OnDestroy() {
  auto& list = Registry();
  // Removes this counter and also sweeps out entries whose object is already gone.
  std::erase_if(list, [this](const auto& r) { return !r || r.get() == this; });
}

const std::vector<engine::Ref<BankReceptionComputer>>& BankReceptionComputer::All() { return Registry(); }

// Compares the ids as they are now, not as they were at Awake, so a number assigned after the
// counter joined is found. With duplicate ids the earliest to join wins, and a counter left at the
// default id answers to 0.
BankReceptionComputer* BankReceptionComputer::WithCounterId(int id) {
  for (const auto& c : Registry())
    if (c && c->counterId == id) return c.get();
  return nullptr;
}

void BankReceptionComputer::Start() {
  // The counter's camera stays off until the player takes the seat.
  EnableReceptionCamera(false);
  seat->SetOutline(false);
}

// ---- frame step ----

void BankReceptionComputer::Update() {
  // Comes first so that the steps below do not start the frame with a visitor who is already on
  // the way out.
  ForgetServedVisitors();
  FindCashier();
  // Copied each frame ahead of the ID check, and ShowScannerState reads the same copy. A counter
  // with no card machine counts as undamaged.
  identity->MachineDamaged = identity->cardMachine && identity->cardMachine->machineDamaged;
  HandleIDVerification();
  screens->HideWorkScreensWhileAway(seat->enterCounter);
  HandleEmployeeBehavior();
  screens->ShowScannerState(seat->enterCounter, identity->MachineDamaged);
  HandleBriefCaseStatus();
  deskTray->TagTrayWithCounter();
}

// Whoever served a visitor first, the player or the clerk, the other finds it gone: a visitor on
// its way out is nobody's to serve, and an identity confirmed for it does not pass to the next.
void BankReceptionComputer::ForgetServedVisitors() {
  if (bankCustomer && bankCustomer->HasLeftCounter()) {
    bankCustomer = nullptr;
    identity->IDPass = false;
    identity->getId = false;
  }
  // The staff's references are checked apart from bankCustomer, and dropping them leaves IDPass
  // and getId alone, so a clerk's visitor leaving does not undo the player's identity check on
  // another.
  if (staffing->empCustomerRef && staffing->empCustomerRef->HasLeftCounter()) staffing->empCustomerRef = nullptr;
  if (staffing->backupCustomerRef && staffing->backupCustomerRef->HasLeftCounter()) staffing->backupCustomerRef = nullptr;
}

void BankReceptionComputer::SetupCamera() { EnableReceptionCamera(true); }

void BankReceptionComputer::DisableAllPanels() { screens->DisableAllPanels(); }
engine::GameObject* BankReceptionComputer::GetReportGenContainer() const { return screens->loanReportGenRowContainer.get(); }

// The loan is passed for every kind of counter but read only when _counterType is the loan counter
// and a form is set. That argument decides, not the member counterType. The identity flags are not
// reset here; ForgetServedVisitors clears them when the earlier visitor leaves.
void BankReceptionComputer::SetCustomertoCounter(BankCustomer* _customer, BankCounterType _counterType, const Loan& _loanApplication) {
  bankCustomer = _customer;
  if (_counterType == BankCounterType::LoanCounter && serving->loanApplication) serving->loanApplication->InitializedLoanApplicationUi(_loanApplication);
}

}  // namespace game
