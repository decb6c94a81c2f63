// A drone day played by the headless app online (a loopback server answers the connectivity
// probe): a seeded player past the spending mark walks up to the safe the drone drops, watches its
// three videos, and the saved cash holds its reward.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "bank/bank_manager.h"
#include "core/player_data.h"
#include "core/serialization_manager.h"
#include "engine/core/paths.h"
#include "support/game_scene_test.h"
#include "support/loopback_server.h"
#include "support/scenario_app.h"

using namespace game;

namespace {

const std::string kScript = std::string(LARKFIELD_SOURCE_DIR) + "/tests/scenarios/drone_day.script";
constexpr int kSeededCash = 2000;
constexpr int kSafeReward = 500;

class DroneDay : public testing_support::GameSceneTest {
 protected:
  // A player past the tutorial with the bank bought, whose spending has passed the mark.
  static void SeedPlayer() {
    SeedFinishedTutorial();
    PlayerData player;
    player.playerCash = kSeededCash;
    player.playerTotalSpending = -1;
    ASSERT_TRUE(SerializationManager::Save(player, PlayerData::kKey));
    BankManager::BankSavableData bank = BankManager::BankSavableData::New(98, 48);
    bank.isBankPurchased = true;
    ASSERT_TRUE(SerializationManager::Save(bank, BankManager::BankSavableData::kKey));
  }
  std::string LogText() const {
    std::ifstream in(log_);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::string log_;
};

TEST_F(DroneDay, TheSafeTheDroneDropsOpensAfterThreeVideosAndItsRewardIsSaved) {
  ASSERT_FALSE(testing_support::ScriptSeed(kScript).empty()) << "the script names its seed";
  SeedPlayer();
  if (HasFatalFailure()) return;
  engine_.reset();
  testing_support::LoopbackServer probe("ok");
  log_ = data_.File("log.txt");
  const std::string command = "LARKFIELD_PROBE_URL=" + probe.url("/") + " " +
                              testing_support::HeadlessPlayCommand(kScript, data_.path(), log_);
  const int status = testing_support::RunApp(command);
  const std::string log = LogText();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the day did not play to its end\n" << (log.size() > 4000 ? log.substr(log.size() - 4000) : log);
  EXPECT_GT(probe.served(), 0) << "the game asked the loopback server whether it is online";
  EXPECT_NE(log.find("Drone dropped RewardSafe"), std::string::npos);

  engine::Paths::SetPersistentDataPath(data_.path());
  const auto saved = SerializationManager::LoadFile<PlayerData>(PlayerData::kKey);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->playerCash, kSeededCash + kSafeReward);
}

}  // namespace
