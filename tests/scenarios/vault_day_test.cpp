// A day at the vault played by the headless app through a person's inputs: a deposit counted into
// counter 1's tray, the full tray emptied into a safe, counter 2's tray filled at another safe and a
// withdrawal paid from it, a briefcase put into a locker; then the app is killed without saving on
// quit, and the next start shows every stack, tray and briefcase where the last save put them.
#include <gtest/gtest.h>

#include <signal.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <map>
#include <thread>

#include "bank/bank_brief_case.h"
#include "bank/bank_locker_manager.h"
#include "bank/bank_lockers.h"
#include "bank/bank_manager.h"
#include "bank/bank_safe.h"
#include "bank/money_box.h"
#include "core/game_controller.h"
#include "core/game_data.h"
#include "core/player_data.h"
#include "core/serialization_manager.h"
#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/paths.h"
#include "premises/purchased_items_data.h"
#include "support/game_scene_test.h"
#include "support/prepared_bank.h"
#include "support/run_length.h"
#include "support/scenario_app.h"

extern char** environ;

using namespace game;

namespace {

const std::string kScript = std::string(LARKFIELD_SOURCE_DIR) + "/tests/scenarios/vault_day.script";
using VaultRecord = BankLockerManager::LockerSavableData;

std::string ScriptSeed() { return testing_support::ScriptSeed(kScript); }

struct Counts {
  int safe0 = 0, safe1 = 0, tray1 = 0, tray2 = 0, lockers = 0;
};

Counts Saved(const VaultRecord& record) {
  Counts c;
  for (const BankSafeData& safe : record.bankSafeData)
    for (const SafePlacedItemData& slot : safe.placedItems) {
      if (safe.safeIndex == 0) c.safe0 += slot.isOccupied;
      if (safe.safeIndex == 1) c.safe1 += slot.isOccupied;
    }
  for (const MoneyBoxData& tray : record.savedMoneyBoxes)
    for (const MoneyBoxPlacedItemData& slot : tray.placedItems) {
      if (tray.moneyBoxIndex == 1) c.tray1 += slot.isOccupied;
      if (tray.moneyBoxIndex == 2) c.tray2 += slot.isOccupied;
    }
  for (const BankLockerData& locker : record.bankLockerData) c.lockers += locker.isOccupied;
  return c;
}

class VaultDay : public testing_support::GameSceneTest {
 protected:
  // A player who finished the tutorial and prepared the bank, with ten accounts opened and the
  // deposit, withdrawal and locker counters unlocked; the bank is closed and its furniture stands
  // in the hall.
  static void SeedBank() {
    const BankManager::BankSavableData bank = testing_support::PreparedBankRecord({0, 1, 2, 3});
    ASSERT_TRUE(SerializationManager::Save(bank, BankManager::BankSavableData::kKey));

    PurchasedItemsData items;
    auto placed = [&](int sub, engine::Vec3 at, float yaw) {
      auto r = std::make_shared<ItemSavingProps>();
      r->mainCatId = 1;
      r->subCatId = sub;
      r->itemCount = 1;
      r->isPlacedRight = true;
      r->isXpGiven = true;
      r->itemPosition = at;
      r->itemRotation = engine::EulerDegrees({0, yaw, 0});
      items.savedItems.push_back(r);
    };
    placed(5, {-8, 0, -6}, 180);      // ticket machine
    placed(4, {-12.5f, 0, -2}, 90);   // ATM
    placed(3, {-10, 0, -1}, 0);       // waiting bench
    placed(3, {-6, 0, -1}, 0);
    ASSERT_TRUE(SerializationManager::Save(items, PurchasedItemsData::kKey));
  }

  // Earlier play left three stacks in counter 1's tray and five in the second safe: the game
  // itself puts them there and saves them going home.
  void SeedVaultByPlaying() {
    BootMenu();
    EnterGame();
    StepUntilStarted();
    BankLockerManager& vault = *BankLockerManager::instance;
    MoneyBox& tray = *vault.moneyBox[1]->GetComponent<MoneyBox>();
    for (int i = 0; i < 3; ++i) {
      engine::Instantiate("note_stack", &tray.trayPlacers[i].placerPoint->transform())->transform().localScale =
          MoneyBox::StackScale();
      tray.trayPlacers[i].isOccupied = true;
    }
    BankSafe& safe = *vault.bankSafes[1]->GetComponent<BankSafe>();
    for (int i = 0; i < 5; ++i) {
      engine::Instantiate("note_stack", &safe.safePoints[i].point->transform())->transform().localScale =
          MoneyBox::StackScale();
      safe.safePoints[i].isOccupied = true;
    }
    GameController::instance->SaveData(true);
    RecordPath(BankLockerManager::LockerSavableData::kKey);
    engine_.reset();
  }

  // Starts the app on the data folder; its log goes to log.txt.
  pid_t StartApp() {
    const std::string app = LARKFIELD_APP, seed = ScriptSeed(), dir = data_.path(), log = data_.File("log.txt");
    std::vector<std::string> args = {app, "--headless", "--seed", seed, "--data-dir", dir, "--script", kScript};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, app.c_str(), &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    return failed ? -1 : pid;
  }

  std::string LogErrors() const {
    std::ifstream log(data_.File("log.txt"));
    std::string line, errors;
    while (std::getline(log, line))
      if (line.find("[error]") != std::string::npos || line.find("[warning]") != std::string::npos) errors += line + "\n";
    return errors;
  }

  // Plays the day in the app on the seeded folder and kills it (no save on quit) as soon as the
  // vault record shows `due`; fails when the app ends first or the day takes too long.
  void PlayAndKillWhen(const std::function<bool(const Counts&)>& due) {
    const pid_t app = StartApp();
    ASSERT_GT(app, 0);
    Counts seen;
    bool exited = false, reached = false;
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(8);
    while (std::chrono::steady_clock::now() < until) {
      if (waitpid(app, &status, WNOHANG) == app) {
        exited = true;
        break;
      }
      auto record = SerializationManager::LoadFile<VaultRecord>(BankLockerManager::LockerSavableData::kKey);
      if (record) seen = Saved(*record);
      if (record && due(seen)) {
        reached = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!exited) {
      kill(app, SIGKILL);
      waitpid(app, &status, 0);
    }
    // From here on the folder reads as a new start reads it: a save the kill cut short after its
    // commit marker is finished first.
    engine::Paths::SetPersistentDataPath(data_.path());
    // A script that no longer matches the day (another visitor, another amount asked for) shows here
    // by how far the vault got.
    const std::string progress = "last saved: safes " + std::to_string(seen.safe0) + " and " +
                                 std::to_string(seen.safe1) + " stacks, trays " + std::to_string(seen.tray1) + " and " +
                                 std::to_string(seen.tray2) + ", lockers " + std::to_string(seen.lockers) + "\n";
    ASSERT_FALSE(exited) << "the app stopped before the day was played (status " << WEXITSTATUS(status) << ")\n"
                         << progress << LogErrors();
    ASSERT_TRUE(reached) << "the day was not played within the time\n" << progress << LogErrors();
    ASSERT_TRUE(WIFSIGNALED(status));
  }
  void SeedDay() {
    SeedFinishedTutorial();
    SeedBank();
    SeedVaultByPlaying();
  }
  // The next start on the same folder.
  void Restart() {
    StartEngine(LARKFIELD_DATA_DIR);
    BootMenu();
    EnterGame();
    StepUntilStarted();
  }

  BankSafe& Safe(int i) { return *BankLockerManager::instance->bankSafes[i]->GetComponent<BankSafe>(); }
  MoneyBox& Tray(int i) { return *BankLockerManager::instance->moneyBox[i]->GetComponent<MoneyBox>(); }
  static int Stacks(const BankSafe& safe) {
    int n = 0;
    for (size_t i = 0; i < safe.safePoints.size(); ++i) n += safe.NoteStackAt(static_cast<int>(i)) != nullptr;
    return n;
  }
  static int Stacks(const MoneyBox& tray) {
    int n = 0;
    for (int i = 0; i < tray.SlotCount(); ++i) n += tray.NoteStackAt(i) != nullptr;
    return n;
  }
};

TEST_F(VaultDay, TheAppPlaysTheVaultDayIsKilledAndTheNextStartShowsWhatTheLastSaveHeld) {
  ASSERT_FALSE(ScriptSeed().empty()) << "the script names its seed";
  SeedDay();
  // The script ends by waiting; the app is killed once the locker's briefcase has been saved.
  PlayAndKillWhen([](const Counts& c) { return c.lockers == 1 && c.tray2 == 3; });
  if (HasFatalFailure()) return;

  const VaultRecord saved = *SerializationManager::LoadFile<VaultRecord>(BankLockerManager::LockerSavableData::kKey);
  const Counts c = Saved(saved);
  EXPECT_EQ(c.safe0, 4) << "the full tray of counter 1 went into the first safe";
  EXPECT_EQ(c.safe1, 1) << "counter 2's tray was filled from the second safe";
  EXPECT_EQ(c.tray1, 0);
  EXPECT_EQ(c.tray2, 3) << "one stack paid out";
  EXPECT_EQ(c.lockers, 1);
  for (const BankSafeData& safe : saved.bankSafeData)
    for (const SafePlacedItemData& slot : safe.placedItems)
      if (slot.isOccupied) {
        EXPECT_GT(glm::length(slot.position), 1) << "safe " << safe.safeIndex << " slot " << slot.safePointIndex;
      }

  Restart();
  EXPECT_EQ(Stacks(Safe(0)), 4);
  EXPECT_EQ(Stacks(Safe(1)), 1);
  EXPECT_EQ(Stacks(Tray(1)), 0);
  EXPECT_EQ(Stacks(Tray(2)), 3);
  const BankLockers& lockers = *BankLockers::Instance;
  EXPECT_EQ(lockers.GetOccupiedLockerCount(), 1);
  for (size_t i = 0; i < lockers.lockers.size(); ++i)
    if (lockers.IsLockerOccupied(static_cast<int>(i))) {
      EXPECT_NE(lockers.lockers[i].placementPoint->GetComponentInChildren<BankBriefCase>(), nullptr) << i;
    }
  for (int s = 0; s < 2; ++s)
    for (size_t i = 0; i < Safe(s).safePoints.size(); ++i)
      if (const engine::GameObject* stack = Safe(s).NoteStackAt(static_cast<int>(i))) {
        EXPECT_GT(glm::length(stack->transform().position()), 1) << "safe " << s << " slot " << i;
        EXPECT_LT(glm::distance(stack->transform().position(), Safe(s).safePoints[i].point->transform().position()), 0.01f);
      }
}

// Whenever the kill comes while stacks move between trays and safes, the last save holds each stack
// once, and the next start shows each in a taken slot, where its slot is.
TEST_F(VaultDay, KilledWhileStacksMoveTheNextStartHasEveryStackOnceInItsSlot) {
  const struct {
    const char* when;
    std::function<bool(const Counts&)> due;
  } kills[] = {
      {"the first stack of the full tray reached the safe", [](const Counts& c) { return c.safe0 >= 1; }},
      {"the first stack from the second safe reached the tray", [](const Counts& c) { return c.tray2 >= 1; }},
  };
  for (const auto& k : kills) {
    SCOPED_TRACE(k.when);
    RemoveRecordFiles();
    StartEngine(LARKFIELD_DATA_DIR);
    SeedDay();
    PlayAndKillWhen(k.due);
    if (HasFatalFailure()) return;
    const Counts killed = Saved(*SerializationManager::LoadFile<VaultRecord>(BankLockerManager::LockerSavableData::kKey));
    Restart();
    BankLockerManager& vault = *BankLockerManager::instance;
    int stacks = 0;
    for (size_t t = 0; t < vault.moneyBox.size(); ++t)
      for (int i = 0; i < Tray(static_cast<int>(t)).SlotCount(); ++i) {
        const MoneyBox& tray = Tray(static_cast<int>(t));
        const engine::GameObject* stack = tray.NoteStackAt(i);
        stacks += stack != nullptr;
        EXPECT_EQ(tray.trayPlacers[i].isOccupied, stack != nullptr) << "tray " << t << " slot " << i;
      }
    for (size_t s = 0; s < vault.bankSafes.size(); ++s)
      for (size_t i = 0; i < Safe(static_cast<int>(s)).safePoints.size(); ++i) {
        const BankSafe::SafePoint& slot = Safe(static_cast<int>(s)).safePoints[i];
        const engine::GameObject* stack = Safe(static_cast<int>(s)).NoteStackAt(static_cast<int>(i));
        stacks += stack != nullptr;
        EXPECT_EQ(slot.isOccupied, stack != nullptr) << "safe " << s << " slot " << i;
        if (stack) {
          EXPECT_LT(glm::distance(stack->transform().position(), slot.point->transform().position()), 0.01f)
              << "safe " << s << " slot " << i;
        }
      }
    // What the last save holds: the deposit and the three seeded stacks in counter 1's tray or the
    // first safe, the second safe's five in it or counter 2's tray (four once one was paid out).
    EXPECT_EQ(killed.tray1 + killed.safe0, 4);
    EXPECT_TRUE(killed.tray2 + killed.safe1 == 5 || (killed.tray2 == 3 && killed.safe1 == 1))
        << "second safe " << killed.safe1 << ", counter 2's tray " << killed.tray2;
    // And the next start shows exactly that, with no stack anywhere else.
    EXPECT_EQ(Stacks(Safe(0)), killed.safe0);
    EXPECT_EQ(Stacks(Safe(1)), killed.safe1);
    EXPECT_EQ(Stacks(Tray(1)), killed.tray1);
    EXPECT_EQ(Stacks(Tray(2)), killed.tray2);
    EXPECT_EQ(stacks, killed.safe0 + killed.safe1 + killed.tray1 + killed.tray2);
  }
}

// The day killed at its file operations in turn, every 80th in CI (LARKFIELD_VAULT_KILL_STRIDE=1
// kills at each; four runs at a time, so the suite's other saves are not starved of the disk): a stack landing, a locker filled and the timed saves each write every record
// as one set, so every restart reads one whole save, with each stack once, in a tray or a safe.
TEST_F(VaultDay, KilledAtItsFileOperationsInTurnEveryRestartReadsOneWholeSave) {
  SeedDay();
  if (HasFatalFailure()) return;
  testing_support::TempDir work;
  const long stride = std::max(1L, std::lround(testing_support::RunLength("LARKFIELD_VAULT_KILL_STRIDE", 80)));
  constexpr long kParallel = 4;
  std::map<std::string, int> readAt;
  long points = 0, finishedAt = 0;
  for (long first = 1; !finishedAt && first < 200000; first += kParallel * stride) {
    std::vector<std::future<testing_support::KilledRun>> runs;
    for (long k = 0; k < kParallel; ++k) {
      const long n = first + k * stride;
      const std::string dir = work.File("kill-" + std::to_string(n));
      std::filesystem::copy(data_.path(), dir, std::filesystem::copy_options::recursive);
      runs.push_back(std::async(std::launch::async,
                                [=] { return testing_support::RunKilledAtFileOp(dir, kScript, n, ScriptSeed()); }));
    }
    for (long k = 0; k < kParallel; ++k) {
      const long n = first + k * stride;
      const auto run = runs[static_cast<size_t>(k)].get();
      ASSERT_NE(run, testing_support::KilledRun::Failed)
          << "the run to be killed at operation " << n << " failed on its own:\n"
          << testing_support::KilledRunLog(work.File("kill-" + std::to_string(n)));
      if (run == testing_support::KilledRun::Finished) {
        if (!finishedAt) finishedAt = n;
        continue;
      }
      ++points;
      engine::Paths::SetPersistentDataPath(work.File("kill-" + std::to_string(n)));  // a new start of it
      std::string problem;
      // The first read finishes or discards what the kill cut short.
      auto vault = SerializationManager::LoadFile<VaultRecord>(BankLockerManager::LockerSavableData::kKey);
      auto player = SerializationManager::LoadFile<PlayerData>(PlayerData::kKey);
      if (!vault || !player ||
          !SerializationManager::LoadFile<BankManager::BankSavableData>(BankManager::BankSavableData::kKey) ||
          !SerializationManager::LoadFile<PurchasedItemsData>(PurchasedItemsData::kKey))
        problem += "a record does not read; ";
      std::error_code ec;
      for (const auto& entry : std::filesystem::directory_iterator(SerializationManager::SaveFolder(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp-") != std::string::npos || name == ".set-commit") problem += "left-over " + name + "; ";
      }
      for (const std::string& key : testing_support::kGameSceneRecordKeys)
        if (!engine::files::Exists(SerializationManager::CurrentFilePath(key))) problem += key + " missing; ";
      const Counts c = vault ? Saved(*vault) : Counts{};
      // The three seeded stacks of counter 1's tray, with the deposit once it is counted, in the
      // tray or the first safe; the second safe's five in it or counter 2's tray, four once one is paid.
      if (c.tray1 + c.safe0 != 3 && c.tray1 + c.safe0 != 4) problem += "counter 1's stacks lost or doubled; ";
      if (c.tray2 + c.safe1 != 5 && !(c.tray2 == 3 && c.safe1 == 1)) problem += "the second safe's stacks lost or doubled; ";
      // The day's three services (the deposit counted, the withdrawal paid, the locker filled) each
      // give 4 XP: the player record of the same save shows as many as the vault does.
      const int services = (c.tray1 + c.safe0 == 4) + (c.tray2 == 3 && c.safe1 == 1) + (c.lockers == 1);
      if (player && player->playerXP != 4 * services)
        problem += "XP " + std::to_string(player->playerXP) + " beside a vault of " + std::to_string(services) + " services; ";
      const std::string point = "tray 1 " + std::to_string(c.tray1) + ", safe 0 " + std::to_string(c.safe0) +
                                ", safe 1 " + std::to_string(c.safe1) + ", tray 2 " + std::to_string(c.tray2) +
                                ", lockers " + std::to_string(c.lockers) + "; cash " +
                                std::to_string(player ? player->playerCash : -1) + ", XP " +
                                std::to_string(player ? player->playerXP : -1);
      EXPECT_EQ(problem, "") << "killed at file operation " << n << ", the restart read " << point;
      ++readAt[point];
    }
  }
  ASSERT_TRUE(finishedAt) << "the day never got past its last file operation";
  std::string summary;
  for (const auto& [point, count] : readAt) summary += point + ": " + std::to_string(count) + "\n";
  std::cout << points << " kill points, every " << stride << "th of " << finishedAt << " file operations at most; restarts read\n"
            << summary;
  EXPECT_GT(readAt.size(), 3u) << "kills came before, during and after the stacks moved\n" << summary;
}

}  // namespace
