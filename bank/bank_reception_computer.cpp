// The counter computer's authored fields, its registry, its frame step and its screens.
#include "bank/bank_reception_computer.h"

#include "bank/bank_reception_seat.h"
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
#include "engine/core/log.h"
#include "engine/graphics/outline.h"
#include "bank/bank_manager.h"
#include "ui/bank_reception_ui.h"

namespace game {

REGISTER_COMPONENT(BankReceptionComputer);

namespace {
std::vector<engine::Ref<BankReceptionComputer>>& Registry() {
  static std::vector<engine::Ref<BankReceptionComputer>> computers;
  return computers;
}
void Show(const engine::Ref<engine::GameObject>& screen, bool shown) {
  if (screen) screen->SetActive(shown);
}
}  // namespace

BankReceptionComputer::BankReceptionComputer()
    : seat(std::make_unique<BankReceptionSeat>(*this)),
      staffing(std::make_unique<BankReceptionStaffing>(*this)),
      deskTray(std::make_unique<BankReceptionTray>(*this)) {}
BankReceptionComputer::~BankReceptionComputer() = default;

void BankReceptionComputer::ReadFields(engine::FieldReader& f) {
  f("counterType", counterType)("counterId", counterId)("receptionCamScript", receptionCamScript);
  engine::AudioClip::Read(f, "btnSound", btnSound);
  engine::AudioClip::Read(f, "cashSound", cashSound);
  f("ReceptionCounterCam", ReceptionCounterCam)("initialFieldOfView", initialFieldOfView)("initialPos", initialPos);
  f("initialRotation", initialRotation)("focusCoustomerFieldOfView", focusCoustomerFieldOfView);
  f("accOpenPanel", accOpenPanel)("fName", fName)("lName", lName);
  f("withdrawPanel", withdrawPanel)("wName", wName)("totalAmount", totalAmount)("giveAmount", giveAmount);
  f("depositPanel", depositPanel)("dName", dName)("Amount", Amount)("receivedAmount", receivedAmount);
  f("defaultPanel", defaultPanel)("IDPanel", IDPanel)("customerPic", customerPic)("JoinTxt", JoinTxt)("ExpTxt", ExpTxt);
  f("IDnumberTxt", IDnumberTxt)("NameTxt", NameTxt)("NoSignalPanel", NoSignalPanel);
  f("LockerInwardPanel", LockerInwardPanel)("LockerInFirstName", LockerInFirstName)("LockerInLastName", LockerInLastName);
  f("LockerWithdrawPanel", LockerWithdrawPanel)("LockerWFirstName", LockerWFirstName)("LockerWLastName", LockerWLastName);
  f("NoteStack", NoteStack)("noteSpawnPoint", noteSpawnPoint)("handPoint", handPoint)("MoneyBox", MoneyBox)("BoxPoint", BoxPoint);
  f("cardMachine", cardMachine)("FakeCustomerCameAfter", FakeCustomerCameAfter)("XPDeduct", XPDeduct)("moneyDeduct", moneyDeduct);
  f("lockerItemsSpawnPoints", lockerItemsSpawnPoints)("briefCase", briefCase)("briefCaseSpawnedPoint", briefCaseSpawnedPoint);
  f("accountOpenMinPercentage", accountOpenMinPercentage)("accountOpenMaxPercentage", accountOpenMaxPercentage);
  f("MaxAccOpenServed", MaxAccOpenServed)("loanApplication", loanApplication)("loanReportPanel", loanReportPanel);
  f("loanReportGenRowContainer", loanReportGenRowContainer)("blockedStatus", blockedStatus);
}

void BankReceptionComputer::Awake() { Registry().push_back(this); }

void BankReceptionComputer::OnDestroy() {
  auto& list = Registry();
  std::erase_if(list, [this](const auto& r) { return !r || r.get() == this; });
}

const std::vector<engine::Ref<BankReceptionComputer>>& BankReceptionComputer::All() { return Registry(); }

BankReceptionComputer* BankReceptionComputer::WithCounterId(int id) {
  for (const auto& c : Registry())
    if (c && c->counterId == id) return c.get();
  return nullptr;
}

void BankReceptionComputer::Start() {
  EnableReceptionCamera(false);
  seat->SetOutline(false);
}

// ---- frame step ----

void BankReceptionComputer::Update() {
  ForgetServedVisitors();
  FindCashier();
  MachineDamaged = cardMachine && cardMachine->machineDamaged;
  HandleIDVerification();
  if (!enterCounter) {
    Show(accOpenPanel, false);
    Show(depositPanel, false);
    Show(withdrawPanel, false);
    Show(IDPanel, false);
  }
  HandleEmployeeBehavior();
  if (MachineDamaged) {
    DisableAllPanels();
    Show(NoSignalPanel, true);
  } else if (!enterCounter) {
    Show(defaultPanel, true);
    Show(NoSignalPanel, false);
  }
  HandleBriefCaseStatus();
  deskTray->TagTrayWithCounter();
}

// Whoever served a visitor first, the player or the clerk, the other finds it gone: a visitor on
// its way out is nobody's to serve, and an identity confirmed for it does not pass to the next.
void BankReceptionComputer::ForgetServedVisitors() {
  if (bankCustomer && bankCustomer->HasLeftCounter()) {
    bankCustomer = nullptr;
    IDPass = false;
    getId = false;
  }
  if (empCustomerRef && empCustomerRef->HasLeftCounter()) empCustomerRef = nullptr;
  if (backupCustomerRef && backupCustomerRef->HasLeftCounter()) backupCustomerRef = nullptr;
}

void BankReceptionComputer::HandleAccOpenMaxServing() {
  const int opened = BankManager::instance && BankManager::instance->bankSaveableData
                         ? BankManager::instance->bankSaveableData->OpenAccCustomerServed
                         : 0;
  OnlyServedAccCounter = opened < MaxAccOpenServed;
}

void BankReceptionComputer::DisableAllPanels() {
  for (const auto* screen : {&accOpenPanel, &depositPanel, &withdrawPanel, &IDPanel, &defaultPanel, &NoSignalPanel,
                             &LockerInwardPanel, &LockerWithdrawPanel})
    Show(*screen, false);
}

void BankReceptionComputer::ResetCustomerUI() {
  if (cardMachine) cardMachine->SetRay(false);
  if (BankReceptionUI* hud = BankReceptionUI::instance) {
    hud->CashPanel(false);
    hud->RejectPanel(false);
    hud->EnableIdentityUIPanel(false);
  }
  DisableAllPanels();
  Show(defaultPanel, true);
}

void BankReceptionComputer::SetupCamera() { EnableReceptionCamera(true); }

}  // namespace game
