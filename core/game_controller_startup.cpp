// GameController's start-up routine: the managers of the game scene initialise in a fixed order,
// each step waiting for the previous manager's own routine, then the game status event starts play.
#include "bank/bank_locker_manager.h"
#include "bank/bank_manager.h"
#include "bank/loan_manager.h"
#include "bank/manager_room_manager.h"
#include "core/game_controller.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "core/record_saving.h"
#include "core/total_spending_calculator.h"
#include "core/welcomebackreward.h"
#include "engine/core/prefs.h"
#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh.h"
#include "premises/items_saving_manager.h"
#include "premises/player_interaction.h"
#include "services/iap_ui_manager.h"
#include "services/monetization_manager.h"
#include "store/super_store_manager.h"
#include "staff/employee_manager.h"
#include "staff/security_guard_manager.h"
#include "staff/staff_level_checks.h"
#include "staff/theif_manager.h"
#include "ui/game_tutorial_manager.h"
#include "ui/ui_controller.h"

namespace game {

namespace {
constexpr int kMinimumConvertedCash = 1000;
constexpr float kDefaultSensitivity = 8;
// Told once, when the last good save had to be loaded because the latest one could not be read.
constexpr const char* kRestoredSaveText = "Last save damaged; an older one was loaded.";
constexpr float kRestoredSaveSeconds = 5;

void ShowLoading(const char* text) {
  if (GameManager::instance) GameManager::instance->EnableLoadingScreen(true, text);
}

}  // namespace

engine::Routine GameController::InitilizeGame() {
  using engine::NextFrame;
  using engine::Wait;

  // 1. Listeners and the first save actions.
  changeGameStatus.Subscribe(this, [this](bool started) { UpdateGameStatus(started); });
  if (PlayerInteraction* interaction = PlayerInteraction::instance)
    changeGameStatus.Subscribe(interaction, [](bool started) {
      if (PlayerInteraction::instance) PlayerInteraction::instance->StartGame(started);
    });
  savingActions.Clear();
  AddSavingAction([this] { return SaveGameData(); });
  // Each save of play marks the player as last seen now, so a session never counts as time away.
  AddSavingAction([] {
    Welcomebackreward::SaveUTC();
    return !PlayerDataManager::instance || PlayerDataManager::instance->SavePlayerData();
  });
  ShowLoading("Loading Game Data");
  co_await NextFrame{};
  // 2.
  co_await Wait{0.5f};
  // 3. A player record written by an older version is converted once.
  if (PlayerData* player = CurrentPlayer(); player && player->playerRewardGivenState <= 0) co_await ConvertOldVersionSave();
  // 4. The game record.
  gameData = LoadRecordOrNew<GameData>(GameData::kKey);
  // 5.
  ShowLoading("Loading Purchased Items Data");
  if (ItemsSavingManager::instance) co_await ItemsSavingManager::instance->LoadAndSpawnItems();
  co_await NextFrame{};
  // 6.
  ShowLoading("Loading Bank Data");
  if (BankManager::instance) co_await BankManager::instance->InitializeBankData();
  // The premises are complete with their items and the bank's state: their walkable mesh builds on
  // a worker while loading goes on, for the first visitor or walk to pick up.
  engine::NavMesh::Prepare(engine::Engine::Get());
  co_await NextFrame{};
  // 7.
  if (SecurityGuardManager::instance) SecurityGuardManager::instance->EnableSecurityGuardsRV();
  co_await NextFrame{};
  // 8.
  ShowLoading("Loading Bank Locker Data");
  if (BankLockerManager::instance) co_await BankLockerManager::instance->InitializeBankLockerData();
  co_await NextFrame{};
  // 9.
  ShowLoading("Loading Employees Data");
  if (EmployeeManager::Instance) co_await EmployeeManager::Instance->InitializeEmployeeData();
  co_await NextFrame{};
  // 10.
  if (BankManager::instance) BankManager::instance->SetBankName(gameData->bankName);
  if (UIController::instance) UIController::instance->bankNameField.SetText(gameData->bankName);
  if (LoanManager::instance) co_await LoanManager::instance->LoadCustomerLoanData();
  co_await NextFrame{};
  // 11.
  ShowLoading("Setting Up Game");
  if (UIController::instance) co_await UIController::instance->InitializeUIController();
  co_await NextFrame{};
  // 12.
  ShowLoading("Finalizing Data");
  co_await Wait{0.5f};
  // 13.
  if (TheifManager::instance) TheifManager::instance->InitilizeTheifManager();
  if (IAPUiManager::instance) IAPUiManager::instance->InitializeIAPPanel();
  if (MonetizationManager::instance) MonetizationManager::instance->InitilizeMonetizationManager();
  co_await Wait{0.1f};
  // 14.
  if (PlayerData* player = CurrentPlayer()) UpdateGameQualitySettings(player->selectedQualitySettings);
  if (GameTutorialManager::instance) co_await GameTutorialManager::instance->InitializeTutorial();
  // 15.
  RunStaffLevelChecks();
  isDataInitialized = true;
  co_await Wait{0.1f};
  // 16.
  if (gameData->bankOpenStatus) OnOpenBank(true);
  co_await NextFrame{};
  // 17.
  if (ManagerRoomManager::Instance) co_await ManagerRoomManager::Instance->InitializeManagerRoomData();
  // The supermarket's record, so its unlock point, racks and tills have one to work on.
  if (SuperStoreManager::instance) co_await SuperStoreManager::instance->InitializeStoreData();
  // 18.
  FinishStartUp();
}

engine::Routine GameController::ConvertOldVersionSave() {
  ShowLoading("Loading New Environment");
  co_await engine::Wait{0.5f};
  TotalSpendingCalculator* calculator = TotalSpendingCalculator::instance;
  if (calculator) co_await calculator->CalculateTotalSpendings();
  const int totalSpent = calculator ? calculator->totalSpent : 0;
  PlayerDataManager* manager = PlayerDataManager::instance;
  const int keptCash = manager->playerData->playerCash;
  manager->playerData = PlayerData{};
  manager->playerData->playerCash = keptCash;
  manager->UpdateCash(totalSpent);
  if (manager->playerData->playerCash < kMinimumConvertedCash) manager->playerData->playerCash = kMinimumConvertedCash;
  refundGiven_ = totalSpent > 0;
}

void GameController::FinishStartUp() {
  UpdatePlayerSensitivity(engine::Prefs::GetFloat("Sensitivity", kDefaultSensitivity));
  if (GameManager::instance) GameManager::instance->EnableLoadingScreen(false, "");
  if (UIController* ui = UIController::instance) {
    if (refundGiven_ && TotalSpendingCalculator::instance)
      ui->EnableExistingUserUpdatePanel(TotalSpendingCalculator::instance->totalSpent);
    else
      ui->SetPlayerCurrency();
  }
  changeGameStatus.Invoke(true);
  if (GameTutorialManager::instance) GameTutorialManager::instance->CheckToDisplayTutorial();
  if (SerializationManager::TakeRestoredNotice() && UIController::instance)
    UIController::instance->EnablePopupNotification(kRestoredSaveText, kRestoredSaveSeconds);
}

}  // namespace game
