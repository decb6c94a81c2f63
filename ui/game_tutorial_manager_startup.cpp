// The tutorial's start-up: restoring the saved progress, the previous-progress check against the
// bank's saved state, the counter flags of a finished tutorial, and the "TutorialData" save action.
#include <algorithm>

#include "bank/bank_locker_manager.h"
#include "core/game_controller.h"
#include "core/player_data_manager.h"
#include "core/record_saving.h"
#include "core/serialization_manager.h"
#include "engine/core/log.h"
#include "ui/game_tutorial_manager.h"

namespace game {

namespace {
// Brings the tutorial's saved progress back at start-up and writes it out on saving.
// InitializeTutorial restores a record, or without one decides whether the player is new, and then
// passes the result on to the bank. Area and task flags are the shared state:
// CheckPreviousProgress raises them from what the bank already shows, and
// ApplyFinishedTutorialToBank works the other way, from flags to bank. Saving writes nothing until
// isDataInitialized is set, so it cannot replace good progress with a half-restored state.
constexpr int kTutorialBuild = 3;
// Written into the save record, and separate from the build number stamped on the game data.
constexpr int kSavedBuildIndex = 2;
// An exclusive lower bound: the lowest area position examined is 8.
constexpr int kPreviousProgressStart = 7;
// A new player starts with 7200; anything at or below this, or any XP, is an existing player.
constexpr int kExistingPlayerCash = 6999;
constexpr int kAccountsForCounters = 10;
// One above the count the previous-progress check asks for, so a bank raised to it passes that
// check.
constexpr int kFinishedTutorialAccounts = 11;
}  // namespace

// Points into the bank's own record, so writes through it change the live state. Callers must test
// for null.
BankManager::BankSavableData* GameTutorialManager::BankRecord() {
  BankManager* bank = BankManager::instance;
  return bank && bank->bankSaveableData ? &*bank->bankSaveableData : nullptr;
}

// A missing bank counts as an inactive counter.
bool GameTutorialManager::CounterIsActive(int counterIndex) {
  return BankManager::instance && BankManager::instance->CheckCounterIsActive(counterIndex);
}

void GameTutorialManager::UnlockCounterForEmployee(int counterIndex) {
  if (BankManager::instance) BankManager::instance->CounterUnlockForEmployee(counterIndex);
}

void GameTutorialManager::ApplyAtmTopUp() {
  if (BankManager::instance) BankManager::instance->AddBalanceAtmForTutorial();
}

// The order matters: restore, compare with the bank, mark as initialized, then update the bank
// from the final flags.
engine::Routine GameTutorialManager::InitializeTutorial() {
  HideAllGuidance();
  RegisterSaveAction([this] { return SaveTutorialData(); });
  const std::optional<TutorialSavable> saved = SerializationManager::LoadFile<TutorialSavable>(TutorialSavable::kKey);
  GameData* gameData = GameController::instance && GameController::instance->gameData
                           ? &*GameController::instance->gameData
                           : nullptr;
  if (saved) {
    RestoreFrom(*saved);
    // Spreads the start-up by waiting one frame for every two areas; 16 areas take 8 frames.
    for (size_t i = 1; i < tutorialAreas.size(); i += 2) co_await engine::NextFrame{};
    // Has to read the build before it is stamped below. Missing game data also lets the check run.
    if (!gameData || gameData->tutorialBuild <= kTutorialBuild) CheckPreviousProgress(kPreviousProgressStart);
    co_await engine::NextFrame{};
  } else {
    co_await engine::NextFrame{};
    // Areas that depend on an action stay hidden until something triggers them.
    for (AreaTutorials& area : tutorialAreas) area.canShowAreaTutorial = !area.isActionDependentTutorial;
    const PlayerData* player = PlayerDataManager::instance && PlayerDataManager::instance->playerData
                                   ? &*PlayerDataManager::instance->playerData
                                   : nullptr;
    // A player with 7000 and no XP still counts as new; with 6999, or any XP, the whole tutorial
    // is marked complete.
    if (player && (player->playerXP > 0 || player->playerCash <= kExistingPlayerCash)) {
      isTutorialComplete = true;
      for (AreaTutorials& area : tutorialAreas) area.areaTutorialComplete = true;
    }
    co_await engine::NextFrame{};
  }
  // From here on the save action writes real records.
  isDataInitialized = true;
  if (gameData) gameData->tutorialBuild = kTutorialBuild;
  ApplyFinishedTutorialToBank();
}

// Restores area and task flags only. Single steps are not in the record, so a task left half done
// gets no credit for its finished steps.
void GameTutorialManager::RestoreFrom(const TutorialSavable& saved) {
  // An entry goes to the authored area with its id; only an entry whose id names no authored area
  // falls back to its position, so reordered or renamed content never hands progress across.
  auto authored = [this](const std::string& id) { return FindArea(id) != nullptr; };
  for (size_t i = 0; i < tutorialAreas.size(); ++i) {
    AreaTutorials& area = tutorialAreas[i];
    const TutorialSavableArea* entry = nullptr;
    // With duplicate ids the first entry wins.
    for (const TutorialSavableArea& candidate : saved.areas)
      if (candidate.areaId == area.areadId) {
        entry = &candidate;
        break;
      }
    // If saved entry 4 has an id no authored area uses, authored area 4 takes it when it found no
    // entry of its own.
    if (!entry && i < saved.areas.size() && !authored(saved.areas[i].areaId)) entry = &saved.areas[i];
    if (!entry) {
      area.canShowAreaTutorial = !area.isActionDependentTutorial;
      continue;
    }
    area.areaTutorialComplete = entry->isTutorialCompleted;
    // Only action-dependent areas take the saved flag; the rest can be shown whatever the record
    // says.
    area.canShowAreaTutorial = area.isActionDependentTutorial ? entry->canShowAreaTutorial : true;
    // Tasks are only ever raised to complete here, and saved ids that match no task are ignored.
    for (const std::string& taskId : entry->taskIds)
      for (TutorialTask& task : area.tutorialTasks)
        if (task.taskId == taskId) task.taskComplete = true;
  }
}

// Walks from the last area down to just above startIndex. Matches do not end the loop, so one pass
// can credit several areas.
void GameTutorialManager::CheckPreviousProgress(int startIndex) {
  const int count = static_cast<int>(tutorialAreas.size());
  if (startIndex >= count) return;
  engine::log::Info("CheckPreviousProgress : {}", startIndex);
  const BankManager::BankSavableData* bank = BankRecord();
  const bool bankOpen = GameController::instance && GameController::instance->gameData &&
                        GameController::instance->gameData->bankOpenStatus;
  // Exactly 10 accounts are enough. Without a bank record this is false, which rules out each
  // branch that needs it.
  const bool tenAccounts = bank && bank->OpenAccCustomerServed >= kAccountsForCounters;
  BankLockerManager* vault = BankLockerManager::instance;
  for (int i = count - 1; i > startIndex; --i) {
    const std::string& id = tutorialAreas[static_cast<size_t>(i)].areadId;
    if (id == "Open_New_Accounts" && bankOpen && tenAccounts) {
      engine::log::Info("Ten accounts already opened {}", i);
      SetTutorialAreasToComplete(9);
    } else if (id == "Unlock_DepositCounter" && bankOpen && tenAccounts && CounterIsActive(1)) {
      engine::log::Info("Deposit Counter already Open {}", i);
      SetTutorialAreasToComplete(10);
    } else if (id == "Unlock_WithdrawCounter" && bankOpen && tenAccounts && CounterIsActive(2)) {
      engine::log::Info("WithDraw Counter already Open {}", i);
      SetTutorialAreasToComplete(12);
      // Cash already in the money box means the steps that put it there were done, so they are
      // credited one by one.
      if (vault && vault->CheckMoneyBoxHasCash(1))
        for (const char* step : {"Pick_WithDraw_CashTray", "PickMoney_FromSafe", "Place_MoneyBox_OnTable_Ui",
                                 "Place_MoneyBox_OnTable"})
          SetTaskToComplete("Serve_WithDrawCustomer", "WithDraw_Customer", step);
    } else if (id == "Unlock_LockerCounter" && bankOpen && tenAccounts && CounterIsActive(3)) {
      engine::log::Info("Locker Counter already Open {}", i);
      SetTutorialAreasToComplete(14);
    } else if (id == "Serve_LockerCustomer" && bankOpen && vault && vault->isLockerContainsData() &&
               CounterIsActive(3)) {
      engine::log::Info("Locker is Already occupied {}", i);
      SetTutorialAreasToComplete(15);
    }
  }
}

// Depends on the final area flags, so it runs at the end of start-up. Without a bank record it
// changes nothing.
void GameTutorialManager::ApplyFinishedTutorialToBank() {
  BankManager::BankSavableData* bank = BankRecord();
  if (!bank) return;
  if (IsAreaTutorialComplete("Serve_LockerCustomer")) {
    bank->CounterReadyForCashierOfficer = true;
    bank->CounterReadyForTeller = true;
    bank->CounterReadyForOpOfficer = true;
    // Raised, never lowered: a bank that opened more accounts keeps its count.
    bank->OpenAccCustomerServed = std::max(bank->OpenAccCustomerServed, kFinishedTutorialAccounts);
    // Both ends are included, so counters 0 to 3 are unlocked.
    for (int counter = 0; counter <= 3; ++counter) UnlockCounterForEmployee(counter);
  }
  // A named string, because the query takes the step id by pointer.
  const std::string trayStep = "Pick_Deposit_CashTray";
  // Tests one step rather than the area, so a player who stopped partway through it still gets
  // counter 1 back.
  if (IsAreaTutorialComplete("Serve_DepositCustomer", "Deposit_Customer", &trayStep)) {
    bank->CounterReadyForCashierOfficer = true;
    UnlockCounterForEmployee(1);
  }
  const std::string notesStep = "Select_Notes";
  if (IsAreaTutorialComplete("Serve_WithDrawCustomer", "WithDraw_Customer", &notesStep)) {
    bank->CounterReadyForTeller = true;
    UnlockCounterForEmployee(2);
  }
}

bool GameTutorialManager::SaveTutorialData() {
  // Reports success although nothing is written, so a save during start-up does not count as
  // failed.
  if (!isDataInitialized) return true;
  TutorialSavable record;
  record.tutorialBuildIndex = kSavedBuildIndex;
  // Entries follow the authored order, which the restore's fallback by position relies on.
  for (const AreaTutorials& area : tutorialAreas) {
    TutorialSavableArea& entry = record.areas.emplace_back();
    entry.areaId = area.areadId;
    entry.isTutorialCompleted = area.areaTutorialComplete;
    // An area that depends on no action is saved as showable, matching how RestoreFrom treats it.
    entry.canShowAreaTutorial = area.canShowAreaTutorial || !area.isActionDependentTutorial;
    for (const TutorialTask& task : area.tutorialTasks)
      if (task.taskComplete) entry.taskIds.push_back(task.taskId);
  }
  return SerializationManager::Save(record, TutorialSavable::kKey);
}

}  // namespace game
