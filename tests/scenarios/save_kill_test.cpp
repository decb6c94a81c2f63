// Kills the headless game at each file operation of a short first session in turn (a save on
// pause, the bank bought, a save on the way home) and checks that every restart reads the
// records of one save point: all of the game scene's records or none, and the player's cash
// agreeing with the bank's purchase.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "bank/bank_manager.h"
#include "core/game_data.h"
#include "core/player_data.h"
#include "core/serialization_manager.h"
#include "engine/core/paths.h"
#include "staff/emplayees_save_data.h"
#include "support/engine_test.h"
#include "support/game_scene_test.h"
#include "support/scenario_app.h"
#include "ui/tutorial_savable.h"

using namespace game;
using testing_support::kGameSceneRecordKeys;
using testing_support::KilledRun;
using testing_support::RunKilledAtFileOp;
using testing_support::TempDir;

namespace {

constexpr const char* kScript = R"(wait 1
press Close
press Play
wait 6
pause-app
resume-app
walk-to BankSign
tap BankSign
wait 1
press Home
wait 4
quit
)";

// What a restart reads, in a few words; empty when the records do not hold together.
std::string ReadSavePoint(const std::string& dataDir, std::string& problem) {
  engine::Paths::SetPersistentDataPath(dataDir);  // a new start of this folder
  const std::string folder = SerializationManager::SaveFolder();
  auto player = SerializationManager::LoadFile<PlayerData>(PlayerData::kKey);
  auto bank = SerializationManager::LoadFile<BankManager::BankSavableData>(BankManager::BankSavableData::kKey);
  std::vector<std::string> present, missing;
  for (const std::string& key : kGameSceneRecordKeys) {
    if (key == PlayerData::kKey) continue;  // the menu saves it on its own too
    (std::filesystem::exists(SerializationManager::CurrentFilePath(key)) ? present : missing).push_back(key);
  }
  std::error_code ec;
  for (const std::string& dir : {folder, SerializationManager::LastGoodFolder()})
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
      if (entry.path().filename().string().find(".tmp-") != std::string::npos)
        problem += "left-over " + entry.path().filename().string() + "; ";
  if (std::filesystem::exists(folder + "/.set-commit")) problem += "commit marker left; ";
  if (!present.empty() && !missing.empty()) problem += "a mix: " + missing.front() + " missing; ";
  if (!present.empty() && (!bank || !SerializationManager::LoadFile<GameData>(GameData::kKey) ||
                           !SerializationManager::LoadFile<TutorialSavable>("TutorialData") ||
                           !SerializationManager::LoadFile<EmplayeesSaveData>("EmployeesData")))
    problem += "a record does not read; ";
  if (present.empty()) return player ? "menu only, cash " + std::to_string(player->playerCash) : "nothing";
  if (!player) {
    problem += "no player record beside the game's; ";
    return {};
  }
  const bool bought = bank && bank->isBankPurchased;
  if (bought == (player->playerCash == 7200)) problem += "cash " + std::to_string(player->playerCash) + " disagrees with the bank; ";
  return std::string(bought ? "bank bought" : "bank not bought") + ", cash " + std::to_string(player->playerCash);
}

}  // namespace

TEST(SaveKill, EveryRestartReadsOneSavePoint) {
  TempDir work;
  const std::string script = work.File("session.script");
  std::ofstream(script) << kScript;
  std::map<std::string, int> readAt;  // what restarts read, and how often
  constexpr long kParallel = 8;
  bool finished = false;
  long points = 0;
  for (long first = 1; !finished && first < 2000; first += kParallel) {
    std::vector<std::future<KilledRun>> runs;
    for (long n = first; n < first + kParallel; ++n) {
      const std::string dir = work.File("kill-" + std::to_string(n));
      runs.push_back(std::async(std::launch::async, [=] { return RunKilledAtFileOp(dir, script, n); }));
    }
    for (long n = first; n < first + kParallel; ++n) {
      const KilledRun run = runs[static_cast<size_t>(n - first)].get();
      ASSERT_NE(run, KilledRun::Failed) << "the run to be killed at operation " << n << " failed on its own:\n"
                                        << testing_support::KilledRunLog(work.File("kill-" + std::to_string(n)));
      if (run == KilledRun::Finished) {
        finished = true;
        continue;
      }
      ++points;
      std::string problem;
      const std::string point = ReadSavePoint(work.File("kill-" + std::to_string(n)), problem);
      EXPECT_EQ(problem, "") << "killed at file operation " << n << ", the restart read " << point;
      ++readAt[point];
    }
  }
  ASSERT_TRUE(finished) << "the session never got past its last file operation";
  std::string summary;
  for (const auto& [point, count] : readAt) summary += point + ": " + std::to_string(count) + "\n";
  std::cout << points << " kill points; restarts read\n" << summary;
  EXPECT_GT(points, 20);
  EXPECT_TRUE(readAt.count("bank not bought, cash 7200")) << summary;  // killed after the pause's save
  bool boughtRead = false;
  for (const auto& [point, count] : readAt) boughtRead |= point.rfind("bank bought", 0) == 0;
  EXPECT_TRUE(boughtRead) << "killed after the save on the way home\n" << summary;
}

// A data folder that is a file: every save fails, and the run says so by its exit status.
TEST(SaveKill, AHeadlessRunWhoseLastSaveFailedExitsNonZero) {
  TempDir work;
  const std::string script = work.File("session.script");
  std::ofstream(script) << "wait 1\npress Close\npress Play\nwait 6\npress Home\nwait 4\nquit\n";
  const std::string notAFolder = work.File("data");
  std::ofstream(notAFolder) << "a file";
  const std::string command = std::string(LARKFIELD_APP) + " --headless --data-dir " + notAFolder + " --script " +
                              script + " 2>" + work.File("log.txt");
  const int status = testing_support::RunApp(command);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  std::ifstream log(work.File("log.txt"));
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("The last save could not be written"), std::string::npos) << text;
}
