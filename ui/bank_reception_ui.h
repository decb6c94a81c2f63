// BankReceptionUI: the overlay of a seated counter: confirm, identity, reject and leave buttons,
// the identity card, the cash panel with notes and keypad, the bill panel and the loan report.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/ui_label.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace game {

class BankReceptionComputer;
struct LoanReportEntry;

class BankReceptionUI : public engine::Behaviour {
 public:
  static constexpr const char* kPlaceTray = "Please Place Cash Tray On Counter!";
  static constexpr const char* kRefillTray = "Please Refill Money In Cash Tray From Locker Room!";

  static BankReceptionUI* instance;

  UiPanel bankReceptionPanel;
  UiPanel rejectPanel;
  UiPanel cashPanel;
  std::string cashPanelAmount;
  UiLabel cashPanelTxt{true};
  int totalCashAmount = 0;
  int undoCash = 0;
  int ActiveCounterId = 0;
  engine::Ref<engine::Button> confirmButton, rejectButton;
  engine::Ref<engine::Button> checkLoanReqButton, loanRejectButton, laonApprovedButton;
  std::vector<engine::Ref<BankReceptionComputer>> allCounters;
  std::string OneDollar, FiveDollar, TenDollar, TwentyDollar, FiftyDollar, HundredDollar;
  std::map<int, std::string> currencyPrefabs;
  UiPanel indentityPanel;
  engine::Ref<engine::Image> CustomerImage;
  UiLabel nameTxt{true}, IDnoTxt{true}, joinedDateTxt{true}, expireDateTxt{true};
  engine::Ref<engine::Button> confirmIDButton;
  UiPanel billContainer;
  UiLabel billName{true}, consumerName{true}, billId{true}, billAmount{true};
  std::string reportRowPrefab;
  // The leave button, the six note buttons and the keypad keys, bound when the HUD starts.
  engine::Ref<engine::Button> leaveButton;
  engine::Ref<engine::GameObject> noteButtons;    // children named by their value: "1", "5", ...
  engine::Ref<engine::GameObject> keypadButtons;  // children named by their key: "0".."9", "Remove"
  engine::Ref<engine::Button> clearCurrencyButton;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Switches.
  void EnableReceptionUIPanel(bool set);
  void DisableReceptionUIPanel();
  void EnableIdentityUIPanel(bool set);
  void CashPanel(bool _set);
  void RejectPanel(bool _set);
  void confirmBTN(bool _set);
  void confirmIDBTN(bool _set);
  void rejectBTN(bool _set);
  void EnableBillPanel(bool _enable);
  void EnableLoanRejectBtn(bool enable);
  void EnableLoanApprovedBtn(bool enable);
  void EnableCheckloanReqButton(bool enable);

  // Buttons.
  void OnPressConfirm();
  void OnPressConfirmID();
  void OnPressReject();
  void OnExchangeCurrencyPressed(int _val);
  void OnClearCurrencyPressed();
  void OnCashBtnPressed(const std::string& _val);
  void ClearAmount();
  void setCounterId(int id) { ActiveCounterId = id; }
  void OnLeaveCounter();
  void InitializedBillUidata(const std::string& _billType, const std::string& _consumerName,
                             const std::string& _billId, float _billAmount);
  void OnPressCheckLoanRequest();
  void DisplayLoanGeneratedReport(const std::vector<LoanReportEntry>* loanReportList);
  void OnLoanApproveClick();
  void OnRejectLoanClick();

  // The identity card, filled by the computer.
  void ShowIdentityCard(const std::string& picture, const std::string& name, const std::string& issue,
                        const std::string& expiry, const std::string& id);

  // The shown state of the buttons (true while their object is active).
  bool IsShown(const engine::Ref<engine::Button>& button) const;

 private:
  BankReceptionComputer* ActiveComputer(const char* warning) const;
  BankReceptionComputer* OccupiedComputer() const;
  static void SetButtonShown(const engine::Ref<engine::Button>& button, bool shown);
  void BindButtons();
};

}  // namespace game
