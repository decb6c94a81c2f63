// The table of HUD operations authored buttons can run, and the binding of a button and key to one.
#include "ui/hud_button_action.h"

#include <functional>
#include <map>
#include <set>

#include "bank/vault_steps.h"
#include "core/player_data_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "ui/hud_button_sound.h"
#include "ui/management_tab_ui_manager.h"
#include "ui/ui_controller.h"

namespace game {
// Turns an action name from the authored data into a call on the UIController. ReadFields checks
// the name against the table and resolves the key, Awake ties the object's Button to Run, and
// Update ties the key to it. Run finds the operation, decides whether a click sound is due, runs
// the operation and then plays the sound. Operations receive the component too, so they can take
// their argument from intArg, floatArg or textArg.
REGISTER_COMPONENT(HudButtonAction);

namespace {
using Operation = std::function<void(UIController&, const HudButtonAction&)>;

// The method is a template argument, so the lambda captures nothing and a hub method without
// parameters needs just one line in the table. A method that takes an argument does not fit this
// signature and gets its own lambda, which picks the field to pass.
template <void (UIController::*Op)()>
Operation Plain() {
  return [](UIController& ui, const HudButtonAction&) { (ui.*Op)(); };
}

// Built at the first call and shared afterwards, so it does not depend on the order in which
// globals are initialised. The keys are the names the authored data uses: if one is renamed here,
// data that still has the old name fails to load in ReadFields. The order of the lines has no
// effect, since the map sorts by name.
const std::map<std::string, Operation, std::less<>>& Operations() {
  static const std::map<std::string, Operation, std::less<>> table = {
      {"OnPressPause", Plain<&UIController::OnPressPause>()},
      {"OnPressPauseKey", Plain<&UIController::OnPressPauseKey>()},
      {"OnPressResume", Plain<&UIController::OnPressResume>()},
      {"OnPressSetting", Plain<&UIController::OnPressSetting>()},
      {"OnPressHome", Plain<&UIController::OnPressHome>()},
      {"SaveGameData", Plain<&UIController::SaveGameData>()},
      {"OnPressOpenBank", Plain<&UIController::OnPressOpenBank>()},
      {"OnUpdateBankName", Plain<&UIController::OnUpdateBankName>()},
      {"OnSetInitialName", Plain<&UIController::OnSetInitialName>()},
      {"OnSaveAccountOpenFee", Plain<&UIController::OnSaveAccountOpenFee>()},
      {"OnInteractAtmBtnPressed", Plain<&UIController::OnInteractAtmBtnPressed>()},
      {"OnPlusAtm", Plain<&UIController::OnPlusAtm>()},
      {"OnMinusAtm", Plain<&UIController::OnMinusAtm>()},
      {"OnPressAtmOk", Plain<&UIController::OnPressAtmOk>()},
      {"OffAtmBtn", Plain<&UIController::OffAtmBtn>()},
      {"OnInteractBtnPressed", Plain<&UIController::OnInteractBtnPressed>()},
      {"RotatePlacingItem", [](UIController& ui, const HudButtonAction& b) { ui.RotatePlacingItem(b.floatArg); }},
      {"PlaceDynamicItem", Plain<&UIController::PlaceDynamicItem>()},
      {"OnPressToolButton", Plain<&UIController::OnPressToolButton>()},
      {"OnPressExitVehicle", Plain<&UIController::OnPressExitVehicle>()},
      {"OnPressWatchVehicleVideo", Plain<&UIController::OnPressWatchVehicleVideo>()},
      {"OnPressToolButtonTutorial", Plain<&UIController::OnPressToolButtonTutorial>()},
      {"OnPressPcTutorial", Plain<&UIController::OnPressPcTutorial>()},
      {"OnClickToolsButton", [](UIController& ui, const HudButtonAction& b) { ui.OnClickToolsButton(b.textArg); }},
      {"OnPressDeactivateAllToolsButton", Plain<&UIController::OnPressDeactivateAllToolsButton>()},
      {"OnPressResetPaint", Plain<&UIController::OnPressResetPaint>()},
      {"CloseExistingUpdatePanel", Plain<&UIController::CloseExistingUpdatePanel>()},
      {"CloseNoNetPanel", Plain<&UIController::CloseNoNetPanel>()},
      {"OpenOSInternetSettings", Plain<&UIController::OpenOSInternetSettings>()},
      {"OnAssignRoomToCustomer", Plain<&UIController::OnAssignRoomToCustomer>()},
      {"OnDeclineRoomToCustomer", Plain<&UIController::OnDeclineRoomToCustomer>()},
      {"OnHoldCustomer", Plain<&UIController::OnHoldCustomer>()},
      {"OnCardBtnPressed", [](UIController& ui, const HudButtonAction& b) { ui.OnCardBtnPressed(b.textArg); }},
      {"OnExchangeCurrencyPressed", [](UIController& ui, const HudButtonAction& b) { ui.OnExchangeCurrencyPressed(b.intArg); }},
      {"OnResetExchangeCurrency", Plain<&UIController::OnResetExchangeCurrency>()},
      {"OnUndoExchangeCash", Plain<&UIController::OnUndoExchangeCash>()},
      {"OnConfirmCash", Plain<&UIController::OnConfirmCash>()},
      {"OnPressCashContainer", Plain<&UIController::OnPressCashContainer>()},
      {"OnCloseNoCashPanel", Plain<&UIController::OnCloseNoCashPanel>()},
      // The no-cash panel's X: only closes it (its "GET CASH" button is the one that opens the offers).
      {"HideNoCashPanel", [](UIController& ui, const HudButtonAction&) { ui.messages.notEnoughCashPanel.SetShown(false); }},
      {"OnClosePCPanel", Plain<&UIController::OnClosePCPanel>()},
      {"OnPcTabPressed", [](UIController& ui, const HudButtonAction& b) { ui.OnPcTabPressed(b.intArg); }},
      {"EnableManagerComuterPanel", [](UIController& ui, const HudButtonAction& b) { ui.EnableManagerComuterPanel(b.intArg != 0); }},
      {"OnSelcetOptionFromManagerComputer",
       [](UIController& ui, const HudButtonAction& b) { ui.OnSelcetOptionFromManagerComputer(b.intArg); }},
      {"OnBackPressManagerRoomFeatures", Plain<&UIController::OnBackPressManagerRoomFeatures>()},
      {"OnNextRecordAccounts", Plain<&UIController::OnNextRecordAccounts>()},
      {"OnPreviousRecordAccounts", Plain<&UIController::OnPreviousRecordAccounts>()},
      {"OnNextRecordLoanAccounts", Plain<&UIController::OnNextRecordLoanAccounts>()},
      {"OnPreviousRecordLoanAccounts", Plain<&UIController::OnPreviousRecordLoanAccounts>()},
      {"OnPressRemoveAllItems", Plain<&UIController::OnPressRemoveAllItems>()},
      {"OnPressBuyItems", Plain<&UIController::OnPressBuyItems>()},
      // The management tabs' switcher is its own object.
      {"OnPressManagementTab",
       [](UIController&, const HudButtonAction& b) {
         // The hub is not used here, but Run still needs one to get this far. Without a
         // ManagementTabUIManager the press does nothing, and Run returns true all the same.
         if (ManagementTabUIManager::instance) ManagementTabUIManager::instance->OnPressManagementTab(b.intArg);
       }},
  };
  return table;
}
// The operations whose button clicks (`UIController.uiButtonSound`) as it runs. The tools button
// clicks only past its tutorial gate, and the ATM's OK only when it refuses for want of cash.
bool ClicksOnPress(const std::string& action, const UIController& ui) {
  // These names must be spelled as in Operations. Nothing checks them, and a name that matches no
  // entry simply gives no click. OnPressPauseKey is not listed, so it gets no click from here.
  static const std::set<std::string, std::less<>> always = {
      "OnPressPause",          "OnPressResume",   "OnPressSetting",          "OnPressHome",
      "OnPlusAtm",             "OnMinusAtm",      "OnPressToolButtonTutorial", "OnClosePCPanel",
      "OnPcTabPressed",        "OnResetExchangeCurrency", "OnUndoExchangeCash", "OnConfirmCash"};
  if (always.count(action)) return true;
  if (action == "OnPressToolButton") return TutorialAreaDone("Open_Bank");
  if (action == "OnPressAtmOk") {
    const PlayerData* player = CurrentPlayer();
    // The same test as in HudAtmRefill::OnPressAtmOk, and the two must change together: 600 asked
    // with 500 in cash clicks, 500 asked with 500 does not.
    return !player || ui.atmRefill.AtmAmountRefill > player->playerCash;
  }
  return false;
}
}  // namespace

bool HudButtonAction::IsKnownAction(const std::string& name) { return Operations().count(name) > 0; }

void HudButtonAction::ReadFields(engine::FieldReader& f) {
  f("action", action)("intArg", intArg)("floatArg", floatArg)("textArg", textArg)("key", key);
  // A misspelled name stops the load and reports where it stands, instead of leaving a button that
  // does nothing. An empty action is not in the table either, so the field is required.
  if (!IsKnownAction(action)) throw engine::LoadError(f.where() + ".action: no HUD operation named '" + action + "'");
  // The key is optional: left empty, key_ stays unset and Update does nothing. A key that is given
  // must resolve.
  if (!key.empty()) {
    key_ = engine::KeyFromName(key);
    if (!key_) throw engine::LoadError(f.where() + ".key: no key named '" + key + "'");
  }
}

void HudButtonAction::Awake() {
  // The button is optional, so an object without one can still run its action by key.
  if (auto* button = gameObject()->GetComponent<engine::Button>())
    button->onClick.Subscribe(this, [this] { Run(); });
}

void HudButtonAction::Update() {
  // Tests the key resolved in ReadFields, so changing the key text later has no effect.
  if (key_ && engine::Input::GetKeyDown(*key_)) Run();
}

// Also returns false when there is no UIController; then nothing runs and no sound plays.
bool HudButtonAction::Run() const {
  auto it = Operations().find(action);
  if (it == Operations().end() || !UIController::instance) return false;
  // Decided before the operation runs, because the operation can change what the test reads. If a
  // refill of 300 takes the cash from 500 to 200, a later test would find 300 above 200 and click
  // as if the refill had been refused.
  const bool click = ClicksOnPress(action, *UIController::instance);
  it->second(*UIController::instance, *this);
  if (click) PlayHudButtonSound();
  return true;
}

}  // namespace game
