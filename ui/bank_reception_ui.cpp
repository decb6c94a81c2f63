// The seated counter's overlay: its switches, the identity card, the keypad, the bill panel and the
// buttons forwarded to the computer of the counter the player sits at.
#include "ui/bank_reception_ui.h"

#include <fmt/format.h>

#include "bank/bank_manager.h"
#include "bank/bank_reception_computer.h"
#include "bank/money_box.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "engine/core/transform.h"
#include "engine/platform/platform_services.h"
#include "ui/hud_messages.h"

namespace game {

// Runs the overlay of a seated counter and passes its button presses to that counter's computer.
// Start hides the panels, binds the buttons and collects the active computers. Most presses then
// look for the computer whose counterId equals ActiveCounterId, so setCounterId must have named
// the counter first. Notes add to the number totalCashAmount, while the keypad builds the separate
// text cashPanelAmount. Leaving works differently: it searches BankManager's counters for the one
// marked as entered.
BankReceptionUI* BankReceptionUI::instance = nullptr;
REGISTER_COMPONENT(BankReceptionUI);

namespace {
void LightHaptic() { engine::PlatformServices::Get().Vibrate(engine::HapticStrength::Light); }
}  // namespace

void BankReceptionUI::ReadFields(engine::FieldReader& f) {
  f("bankReceptionPanel", bankReceptionPanel)("rejectPanel", rejectPanel)("cashPanel", cashPanel)("cashPanelTxt", cashPanelTxt);
  f("confirmButton", confirmButton)("rejectButton", rejectButton)("checkLoanReqButton", checkLoanReqButton);
  f("loanRejectButton", loanRejectButton)("laonApprovedButton", laonApprovedButton);
  f("OneDollar", OneDollar)("FiveDollar", FiveDollar)("TenDollar", TenDollar)("TwentyDollar", TwentyDollar);
  f("FiftyDollar", FiftyDollar)("HundredDollar", HundredDollar);
  f("indentityPanel", indentityPanel)("CustomerImage", CustomerImage)("nameTxt", nameTxt)("IDnoTxt", IDnoTxt);
  f("joinedDateTxt", joinedDateTxt)("expireDateTxt", expireDateTxt)("confirmIDButton", confirmIDButton);
  f("billContainer", billContainer)("billName", billName)("consumerName", consumerName)("billId", billId)("billAmount", billAmount);
  f("reportRowPrefab", reportRowPrefab)("leaveButton", leaveButton)("noteButtons", noteButtons)("keypadButtons", keypadButtons);
  f("clearCurrencyButton", clearCurrencyButton);
}

void BankReceptionUI::Awake() { engine::TakeNewestInstance(instance, this); }
void BankReceptionUI::OnDestroy() { engine::ReleaseInstance(instance, this); }

void BankReceptionUI::Start() {
  // The keys are the note values that OnExchangeCurrencyPressed receives. The map is built here
  // because the prefab names are authored fields, so changing such a name later does not change
  // the map.
  currencyPrefabs = {{1, OneDollar}, {5, FiveDollar}, {10, TenDollar}, {20, TwentyDollar}, {50, FiftyDollar}, {100, HundredDollar}};
  bankReceptionPanel.SetShown(false);
  indentityPanel.SetShown(false);
  BindButtons();
  // The list is taken once, from the computers active at this moment. One enabled later is not in
  // it, and presses meant for it end in a warning.
  allCounters.clear();
  for (const auto& computer : BankReceptionComputer::All())
    if (computer && computer->isActiveAndEnabled()) allCounters.push_back(computer);
}

void BankReceptionUI::BindButtons() {
  // A button that is not set is skipped, so a layout may leave some out. The handlers capture this
  // object and are subscribed under it.
  auto bind = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (button) button->onClick.Subscribe(this, std::move(action));
  };
  bind(confirmButton, [this] { OnPressConfirm(); });
  bind(confirmIDButton, [this] { OnPressConfirmID(); });
  bind(rejectButton, [this] { OnPressReject(); });
  bind(leaveButton, [this] { OnLeaveCounter(); });
  bind(clearCurrencyButton, [this] { OnClearCurrencyPressed(); });
  bind(checkLoanReqButton, [this] { OnPressCheckLoanRequest(); });
  bind(laonApprovedButton, [this] { OnLoanApproveClick(); });
  bind(loanRejectButton, [this] { OnRejectLoanClick(); });
  // The note and keypad buttons are named after what they hand out or type.
  if (noteButtons)
    for (engine::Transform* child : noteButtons->transform().children()) {
      const std::string name = child->gameObject()->name;
      // atoi gives 0 for a name that does not start with a number, so such children get no
      // handler. A child named "20" hands out a 20 note.
      const int value = std::atoi(name.c_str());
      if (value > 0) bind(child->gameObject()->GetComponent<engine::Button>(), [this, value] { OnExchangeCurrencyPressed(value); });
    }
  if (keypadButtons)
    for (engine::Transform* child : keypadButtons->transform().children()) {
      // The handler captures its own copy of the name, since this local is gone after the loop
      // turn.
      const std::string key = child->gameObject()->name;
      bind(child->gameObject()->GetComponent<engine::Button>(), [this, key] { OnCashBtnPressed(key); });
    }
}

// --- switches ---

void BankReceptionUI::SetButtonShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

// A button that is not set counts as hidden.
bool BankReceptionUI::IsShown(const engine::Ref<engine::Button>& button) const {
  return button && button->gameObject()->activeSelf();
}

void BankReceptionUI::EnableReceptionUIPanel(bool set) { bankReceptionPanel.SetShown(set); }
void BankReceptionUI::DisableReceptionUIPanel() { bankReceptionPanel.SetShown(false); }
void BankReceptionUI::EnableIdentityUIPanel(bool set) { indentityPanel.SetShown(set); }
void BankReceptionUI::CashPanel(bool _set) { cashPanel.SetShown(_set); }
void BankReceptionUI::RejectPanel(bool _set) { rejectPanel.SetShown(_set); }
void BankReceptionUI::confirmBTN(bool _set) { SetButtonShown(confirmButton, _set); }
void BankReceptionUI::confirmIDBTN(bool _set) { SetButtonShown(confirmIDButton, _set); }
void BankReceptionUI::rejectBTN(bool _set) { SetButtonShown(rejectButton, _set); }
// The bill is confirmed with the same button as the identity card, so that button is switched
// together with the bill panel.
void BankReceptionUI::EnableBillPanel(bool _enable) {
  billContainer.SetShown(_enable);
  confirmIDBTN(_enable);
}
void BankReceptionUI::EnableLoanRejectBtn(bool enable) { SetButtonShown(loanRejectButton, enable); }
// The check button is hidden whichever value is passed, because the report has already been asked
// for by the time approval is decided.
void BankReceptionUI::EnableLoanApprovedBtn(bool enable) {
  SetButtonShown(laonApprovedButton, enable);
  EnableCheckloanReqButton(false);
}
void BankReceptionUI::EnableCheckloanReqButton(bool enable) {
  SetButtonShown(checkLoanReqButton, enable);
  LogEvent("ReqForLoanReport", "", 1);
}

// --- forwarding ---

BankReceptionComputer* BankReceptionUI::ActiveComputer(const char* warning) const {
  // The first live computer with the active id wins, and callers get null when there is none.
  for (const auto& computer : allCounters)
    if (computer && computer->counterId == ActiveCounterId) return computer.get();
  // The caller's text is only a prefix. With counter 3 active the line ends in "ID: 3".
  engine::log::Warning("{}{}", warning, ActiveCounterId);
  return nullptr;
}

void BankReceptionUI::OnPressConfirm() {
  if (auto* computer = ActiveComputer("No matching counter found for ID: ")) computer->OnPressConfirm();
}
void BankReceptionUI::OnPressConfirmID() {
  if (auto* computer = ActiveComputer("No matching counter found for ID: ")) computer->OnPressConfirmID();
}
void BankReceptionUI::OnPressReject() {
  if (auto* computer = ActiveComputer("No matching counter found for ID: ")) computer->OnPressReject();
}
void BankReceptionUI::OnClearCurrencyPressed() {
  LightHaptic();
  // Only the computer is told to clear its note; totalCashAmount and undoCash are not changed in
  // this method.
  if (auto* computer = ActiveComputer("No counter found for ActiveCounterId: ")) computer->ClearNote();
}

// --- notes ---

void BankReceptionUI::OnExchangeCurrencyPressed(int _val) {
  LightHaptic();
  // The value is checked before any counter is looked at, so one without a prefab entry never
  // reaches the sum.
  const auto prefab = currencyPrefabs.find(_val);
  if (prefab == currencyPrefabs.end()) {
    engine::log::Warning("No prefab assigned for currency value: {}", _val);
    return;
  }
  for (const auto& computer : allCounters) {
    if (!computer || computer->counterId != ActiveCounterId) continue;
    // Both tray checks come before the sum is touched. A missing or empty tray therefore only
    // shows the player what to do, and no note is counted or spawned.
    if (!computer->MoneyBox) {
      ShowInstruction(kPlaceTray);
      continue;
    }
    if (!computer->MoneyBox->CheckMoneyInbox()) {
      ShowInstruction(kRefillTray);
      continue;
    }
    // The sum counts the note as it is handed out, before it reaches the hand or the machine.
    totalCashAmount += _val;
    // Only the latest note is remembered. After a 20 and then a 5, the total has grown by 25 and
    // undoCash is 5.
    undoCash = _val;
    // Despite its name, the call receives the prefab of whichever value was pressed.
    computer->SpawnOneDollarNote(prefab->second);
    // Stopping at the first match keeps one press from handing out two notes, and skips the
    // warning below.
    return;
  }
  engine::log::Warning("No counter found for ActiveCounterId: {}", ActiveCounterId);
}

// --- keypad, leave, bill, identity card ---

void BankReceptionUI::OnCashBtnPressed(const std::string& _val) {
  LightHaptic();
  // Keys are handled as text: "1", "2", "0" make "120", and "Remove" then leaves "12". On an empty
  // amount it returns before the label is touched, so a "0" set by ClearAmount stays.
  if (_val == "Remove") {
    if (cashPanelAmount.empty()) return;
    cashPanelAmount.pop_back();
  } else {
    cashPanelAmount += _val;
  }
  cashPanelTxt.SetText(cashPanelAmount);
}

void BankReceptionUI::ClearAmount() {
  cashPanelAmount.clear();
  // The label shows "0" while the stored text is empty, so the next key "5" gives "5" and not
  // "05".
  cashPanelTxt.SetText("0");
}

// This goes by the computer's enterCounter flag and not by ActiveCounterId, so it does not depend
// on setCounterId. Only the first entered counter is left.
void BankReceptionUI::OnLeaveCounter() {
  if (!BankManager::instance) return;
  for (const auto& counter : BankManager::instance->bankCounter) {
    if (!counter) continue;
    if (auto* computer = counter->GetComponent<BankReceptionComputer>(); computer && computer->enterCounter) {
      computer->LeaveCounterBtnClicked();
      return;
    }
  }
}

void BankReceptionUI::InitializedBillUidata(const std::string& _billType, const std::string& _consumerName,
                                            const std::string& _billId, float _billAmount) {
  billName.SetText(_billType);
  consumerName.SetText(_consumerName);
  billId.SetText(_billId);
  // The plain format does not pad to two decimals: 12.5 reads "$12.5".
  billAmount.SetText(fmt::format("${}", _billAmount));
}

void BankReceptionUI::ShowIdentityCard(const std::string& picture, const std::string& name, const std::string& issue,
                                       const std::string& expiry, const std::string& id) {
  if (CustomerImage) CustomerImage->sprite = picture;
  nameTxt.SetText(name);
  joinedDateTxt.SetText(issue);
  expireDateTxt.SetText(expiry);
  IDnoTxt.SetText(id);
}

}  // namespace game
