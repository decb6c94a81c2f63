// The HUD's ATM refill button and panel.
#include "ui/hud_atm_refill.h"

#include "bank/bank_manager.h"
#include "core/player_data_manager.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "ui/tutorial_calls.h"
#include "ui/ui_controller.h"

namespace game {

using namespace tutorial_calls;

namespace {
// Keeps one pending amount, AtmAmountRefill, between the presses of the panel's buttons. Opening
// the panel sets it to 0, plus and minus move it by a step, and OK offers it to the BankManager,
// whose answer decides what is paid.
constexpr int kAtmStep = 100;
constexpr int kAtmStepUpTo = 10000;
}  // namespace

void HudAtmRefill::ReadFields(engine::FieldReader& f) {
  f("AtmBtn", AtmBtn)("AtmPanel", AtmPanel)("RefillText", RefillText);
}

void HudAtmRefill::OffAtmBtn() {
  AtmBtn.SetShown(false);
  AtmPanel.SetShown(false);
}

void HudAtmRefill::OnInteractAtmBtnPressed() {
  TutorialAction("Atm_Btn");
  AtmPanel.SetShown(true);
  AtmAmountRefill = 0;
  RefillText.SetText(std::to_string(AtmAmountRefill));
}

void HudAtmRefill::OnPlusAtm() {
  if (AtmAmountRefill <= kAtmStepUpTo) AtmAmountRefill += kAtmStep;
  if (!SubTaskComplete("Serve_AtmCustomer", "Atm_Customer", "Atm_Filling_Panel"))
    SubTask("Atm_Customer", "Atm_Filling_Panel", "Serve_AtmCustomer");
  RefillText.SetText(std::to_string(AtmAmountRefill));
}

void HudAtmRefill::OnMinusAtm() {
  // Minus stops at one step: 200 goes down to 100, while 100 and the opening 0 stay as they are,
  // so the amount cannot go negative.
  if (AtmAmountRefill > kAtmStep) AtmAmountRefill -= kAtmStep;
  RefillText.SetText(std::to_string(AtmAmountRefill));
}

void HudAtmRefill::OnPressAtmOk() {
  const PlayerData* player = CurrentPlayer();
  // An amount equal to the cash passes. Missing player data is treated like a lack of cash.
  if (!player || AtmAmountRefill > player->playerCash) {
    hub.DisplayInstructions("Out Off Cash");
    AtmPanel.SetShown(false);
    return;
  }
  // The player pays only what an ATM took; with none under the crosshair nothing is charged.
  const int amount = AtmAmountRefill;
  // Empty both when there is no BankManager and when no ATM took the cash; the two cases end in
  // the same warning below.
  const std::optional<int> taken = BankManager::instance ? BankManager::instance->onHoverAtm(amount) : std::nullopt;
  AtmPanel.SetShown(false);
  if (!taken) {
    engine::log::Warning("ATM refill of {} refused: no ATM of the bank is under the crosshair", amount);
    return;
  }
  engine::log::Info("ATM loaded with {} cash", *taken);
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(-*taken);
  hub.UpdateCurrency(-*taken);
  TutorialAction("Atm_Panel_Ok");
}

}  // namespace game
