// The HUD's game panels and buttons: pause, settings and home, the bank toggle, the bank name and
// account-opening fee fields, the refund panel, the quest card and the no-internet panel.
#include <charconv>

#include "bank/bank_manager.h"
#include "core/game_controller.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/platform_services.h"
#include "premises/item_pickand_place.h"
#include "premises/paint_brush_tool.h"
#include "premises/player_interaction.h"
#include "premises/tools_manager.h"
#include "services/ads_mediation_manager.h"
#include "ui/game_tutorial_manager.h"
#include "ui/tutorial_calls.h"
#include "ui/ui_controller.h"

namespace game {

using namespace tutorial_calls;

namespace {
// Handles the HUD's button presses and text fields by changing panels and labels and passing game
// state on to singletons, which are null-checked before use. Names are upper-cased before they are
// stored, and fees are parsed as whole numbers and held between these two limits. Pausing and
// resuming share the global time scale, so one has to undo the other. A refund is shown first and
// credited when its panel closes, with updatePrice carrying the amount between the two. Quest card
// animations share one pending state name and one routine.
constexpr int kMinFee = BankManager::kMinAccountOpenFee;
constexpr int kMaxFee = BankManager::kMaxAccountOpenFee;

// A whole number filling the whole text; nothing otherwise (also past the 32-bit range).
std::optional<long long> WholeNumber(const std::string& text) {
  long long value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // std::from_chars accepts a minus sign but not a plus, so a leading plus is stepped over by
  // hand: "+25" reads as 25.
  if (!text.empty() && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // The parse has to reach the end of the text, so "12a" and "12.5" give nothing rather than 12. A
  // lone "+" leaves nothing to parse, and digits too long for a long long come back as an error.
  // Larger than 32-bit values still parse, which is why callers apply their limits before
  // narrowing.
  if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
  return value;
}

std::string Upper(std::string text) {
  // Only a to z change, on the function's own copy; digits, spaces and the bytes of accented UTF-8
  // letters pass through as they are.
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

// ---- Pause, settings, home ----

void UIController::OnPressPause() {
  pausePanel.SetShown(true);
  // Game time stays stopped until OnPressResume sets the scale back to 1.
  engine::GameTime().SetTimeScale(0);
  LogEvent("OnPausePrs");
}

void UIController::OnPressPauseKey() {
  // The key works as a toggle, and resuming takes the same path as the button, interstitial check
  // included.
  if (pausePanel.shown) return OnPressResume();
  const GameTutorialManager* tutorial = GameTutorialManager::instance;
  const bool dimmed = tutorial && tutorial->tutorialOverlayPanel && tutorial->tutorialOverlayPanel->gameObject()->activeInHierarchy();
  // The key can't pause while either computer or the tutorial overlay is up. Resuming isn't held
  // back by this, because the line above has already returned.
  if (officeComputer.pcClickPanel.shown || managerRoom.MnagerComputerPanel.shown || dimmed) return;
  OnPressPause();
}

void UIController::OnPressResume() {
  pausePanel.SetShown(false);
  engine::GameTime().SetTimeScale(1);
  if (AdsMediationManager* ads = AdsMediationManager::instance; ads && ads->CanShowInterstitial()) {
    // The countdown restarts only when an interstitial can be shown, and before it is; otherwise
    // the timer keeps its value.
    if (GameController::instance) GameController::instance->ResetAdsTimer();
    ads->ShowInterstitial();
  }
  LogEvent("OnResumePrs");
}

void UIController::OnPressSetting() {
  if (GameManager::instance) GameManager::instance->OnPressSettings();
}

void UIController::SaveGameData() {
  if (GameController::instance) GameController::instance->SaveData(false);
}

void UIController::OnPressTutorialPanelBtn(int) {}

// ---- The bank ----

void UIController::OnPressOpenBank() {
  // Until this area is complete a press only shows the hint, and neither the tutorial nor the bank
  // changes.
  if (!AreaComplete("Bank_Item")) {
    DisplayInstructions("Follow Tutorial Instructions!");
    return;
  }
  // The first press completes the toggle step and then carries on, so the same press can also open
  // the bank.
  if (!SubTaskComplete("Open_Bank", "B1_OpenBank", "BankToggle")) {
    SubTask("B1_OpenBank", "BankToggle", "Open_Bank");
    const std::string task = "B1_OpenBank";
    if (Tutorial()) Tutorial()->SetSubTaskToComplete("Open_Bank", &task, true);
  }
  GameController* game = GameController::instance;
  if (!game || !game->gameData) return;
  // Closing has no condition, while opening also needs CanOpenBank; a refused opening leaves the
  // sprite and status alone and only logs an event. Sprite 0 is the closed look and sprite 1 the
  // open one.
  if (game->gameData->bankOpenStatus) {
    if (bankToggleImage && !toggleSprite.empty()) bankToggleImage->sprite = toggleSprite[0];
    game->OnOpenBank(false);
    DisplayInstructions("Bank Closed!");
    LogEvent("BankClosed");
  } else if (BankManager::instance && BankManager::instance->CanOpenBank()) {
    if (bankToggleImage && toggleSprite.size() > 1) bankToggleImage->sprite = toggleSprite[1];
    game->OnOpenBank(true);
    DisplayInstructions("Bank Opened!");
    LogEvent("Bank Opened");
  } else {
    LogEvent("BankNotReady");
  }
}

void UIController::OnUpdateBankName() {
  const std::string name = Upper(bankNameField.Read());
  GameController* game = GameController::instance;
  if (name.empty()) {
    // An empty name is refused, and the field goes back to the stored name instead of staying
    // blank.
    if (game && game->gameData) bankNameField.SetText(game->gameData->bankName);
    DisplayInstructions("Must Be Given A Name!");
    return;
  }
  // The field shows the form that is passed on: typing "my bank" leaves "MY BANK" in both places.
  bankNameField.SetText(name);
  if (game) game->UpdateBankName(name);
  LogEvent("BankRenamed");
}

void UIController::OnSetInitialName() {
  const std::string name = Upper(initialBankRenameField.Read());
  GameController* game = GameController::instance;
  if (name.empty()) {
    if (game && game->gameData) initialBankRenameField.SetText(game->gameData->bankName);
    DisplayInstructions("Must Be Given A Name!");
    return;
  }
  if (!game) return;
  game->UpdateBankName(name);
  // Read back after the update, so the computer's name field agrees with the game data from the
  // start.
  if (game->gameData) bankNameField.SetText(game->gameData->bankName);
  // Reached only with a non-empty name and a controller, so a refused name can't complete the
  // welcome step.
  if (Tutorial()) Tutorial()->OnSubTaskComplete("Bank_Panel", "Welcome_Bank", nullptr);
}

void UIController::OnInputChanged(const std::string& value) {
  // Empty text is left alone, so the player can clear the field before typing another number.
  if (value.empty()) return;
  // A leading minus removes every minus in the text, so "-2-5" becomes "25". The limits aren't
  // checked on this path.
  if (value.front() == '-') {
    std::string kept;
    for (char c : value)
      if (c != '-') kept += c;
    accountOpening.SetText(kept);
    return;
  }
  const std::optional<long long> number = WholeNumber(value);
  if (!number) {
    accountOpening.SetText("");
  } else if (*number < kMinFee) {
    accountOpening.SetText(std::to_string(kMinFee));
  } else if (*number > kMaxFee) {
    accountOpening.SetText(std::to_string(kMaxFee));
  } else {
    // A value within the limits is kept exactly as typed, leading zeros included.
    accountOpening.text = value;
  }
}

void UIController::OnSaveAccountOpenFee() {
  BankManager* bank = BankManager::instance;
  const std::optional<long long> number = WholeNumber(accountOpening.Read());
  // Empty or unreadable text leaves both the stored fee and the field untouched.
  if (!number) {
    engine::log::Warning("Invalid input! Please enter a valid number.");
    return;
  }
  // However the field was edited, the stored fee is a percentage the counters can use.
  const int fee = static_cast<int>(std::clamp<long long>(*number, kMinFee, kMaxFee));
  if (bank && bank->bankSaveableData) bank->bankSaveableData->accountOpenFee = fee;
  accountOpening.SetText(std::to_string(fee));
  engine::log::Info("Account fee set to: {}", fee);
}

// ---- Interact, placement and tools ----

// ---- Refund panel, quest card, no-internet panel ----

void UIController::EnableExistingUserUpdatePanel(int _reward) {
  // Held until CloseExistingUpdatePanel passes it to UpdateCurrency; nothing is credited while the
  // panel is only being shown.
  updatePrice = _reward;
  existinUserUpdateRewardText.SetText("$" + std::to_string(_reward) + " REFUNDED");
  existingUserUpdateRewardPanel.SetShown(true);
  LogEvent("ExsRwdPnlDsply");
}

void UIController::CloseExistingUpdatePanel() {
  existingUserUpdateRewardPanel.SetShown(false);
  UpdateCurrency(updatePrice);
  LogEvent("ExsRwdPnlClsd");
}

void UIController::DisplayQuestInstruction(const std::string& _instruction, const std::string& _heading,
                                           bool _playAnim, bool _displayOnTop) {
  questInstructionCntnr.SetShown(true);
  questInstructionTxt.SetText(_instruction);
  questHeadingTxt.SetText(_heading);
  if (questInstructionCntnr.panel) {
    if (_displayOnTop)
      questInstructionCntnr.panel->transform().SetAsLastSibling();
    else
      questInstructionCntnr.panel->transform().SetAsFirstSibling();
  }
  RequestQuestAnimation(_playAnim ? "ComingIn" : "OnScreen");
}

// Only the animation is requested; the container itself stays shown.
void UIController::RemoveQuestInstruction() { RequestQuestAnimation("GoingOut"); }

void UIController::RequestQuestAnimation(std::string state) {
  // Stored before the running check, so requests made while the routine waits replace one another:
  // "ComingIn" followed at once by "GoingOut" plays only "GoingOut".
  questAnimation = std::move(state);
  if (isQuestRoutineCalled) return;
  isQuestRoutineCalled = true;
  StartRoutine(PlayQuestAnimation());
}

engine::Routine UIController::PlayQuestAnimation() {
  // The state name is read after these two frames, not when the routine starts, which lets a later
  // request still take effect.
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  if (questAnimator) questAnimator->Play(questAnimation);
  // Cleared once the state has been played, so the next request starts a routine of its own.
  isQuestRoutineCalled = false;
}

void UIController::OpenOSInternetSettings() { engine::PlatformServices::Get().OpenWirelessSettings(); }

}  // namespace game
