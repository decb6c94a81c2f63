// The motel played by the headless app through a person's inputs, from a player at the motel's
// level with the bank bought and ready: the script walks behind the reception's counter, gives
// rooms, declines a guest and goes Home. The cash and XP it leaves are those its logged rooms
// explain, every served guest's bay came free, and the next start opens the motel again with no
// guest or car left over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "bank/bank_manager.h"
#include "core/player_data.h"
#include "core/player_data_manager.h"
#include "core/serialization_manager.h"
#include "engine/core/engine.h"
#include "store/customer_manager.h"
#include "store/customer_movement.h"
#include "store/vehicle.h"
#include "support/game_scene_test.h"
#include "support/prepared_bank.h"
#include "support/scenario_app.h"

using namespace game;

namespace {

const std::string kScript = std::string(LARKFIELD_SOURCE_DIR) + "/tests/scenarios/motel_day.script";
// Level 6 with the XP of its start: the rooms' XP stays inside the level, so no reward is paid.
constexpr int kStartingCash = 3000, kStartingLevel = 6, kStartingXP = 4000;

class MotelDay : public testing_support::GameSceneTest {
 protected:
  static void SeedPlayer() {
    SeedFinishedTutorial();
    ASSERT_TRUE(SerializationManager::Save(testing_support::PreparedBankRecord({0}), BankManager::BankSavableData::kKey));
    PlayerData player;
    player.playerCash = kStartingCash;
    player.playerLevel = kStartingLevel;
    player.playerXP = kStartingXP;
    ASSERT_TRUE(SerializationManager::Save(player, PlayerData::kKey));
  }
  std::string Log() {
    std::ifstream in(data_.File("log.txt"));
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // The captured groups of every log line matching `pattern`.
  static std::vector<std::vector<std::string>> Matches(const std::string& log, const std::string& pattern) {
    const std::regex re(pattern);
    std::vector<std::vector<std::string>> found;
    for (std::sregex_iterator it(log.begin(), log.end(), re), end; it != end; ++it) {
      std::vector<std::string> groups;
      for (size_t g = 1; g < it->size(); ++g) groups.push_back((*it)[g]);
      found.push_back(std::move(groups));
    }
    return found;
  }
};

TEST_F(MotelDay, TheAppGivesRoomsAndDeclinesAGuestAndTheRestartStartsTheMotelEmpty) {
  ASSERT_FALSE(testing_support::ScriptSeed(kScript).empty()) << "the script names its seed";
  SeedPlayer();
  const std::string command = testing_support::HeadlessPlayCommand(kScript, data_.path(), data_.File("log.txt"));
  const int status = testing_support::RunApp(command);
  const std::string log = Log();
  ASSERT_EQ(status, 0) << command << "\n" << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);

  // The XP is what the logged rooms gave; the motel takes and pays no cash.
  int xp = 0;
  const auto rooms = Matches(log, R"(Motel room \d+ given: (\d+) XP)");
  for (const auto& room : rooms) xp += std::stoi(room[0]);
  EXPECT_EQ(rooms.size(), 3u) << "three rooms given";
  const auto declined = Matches(log, R"(Motel guest for room (\d+) declined)");
  EXPECT_EQ(declined.size(), 1u);
  auto player = SerializationManager::LoadFile<PlayerData>(PlayerData::kKey);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->playerXP, kStartingXP + xp);
  EXPECT_EQ(player->playerLevel, kStartingLevel);
  EXPECT_EQ(player->playerCash, kStartingCash);

  // Each served guest's bay came free after it: a room's at the end of its stay, a decline's at once.
  std::map<int, int> taken, freed, served;
  for (const auto& m : Matches(log, R"(Motel bay (\d+) (taken|is free))")) ++(m[1] == "taken" ? taken : freed)[std::stoi(m[0])];
  for (const auto& m : Matches(log, R"(Motel guest gets room (\d+))")) ++served[std::stoi(m[0]) - 1];
  for (const auto& m : declined) ++served[std::stoi(m[0]) - 1];
  for (const auto& [bay, count] : served) {
    EXPECT_GE(freed[bay], count) << "bay " << bay << " was not freed after its guest";
    EXPECT_LE(freed[bay], taken[bay]) << "bay " << bay << " freed more often than taken";
  }

  // The next start on the folder: the motel opens again, and nothing of the last run is left.
  StartEngine(LARKFIELD_DATA_DIR);
  BootMenu();
  EnterGame();
  StepUntilStarted();
  Step(2);
  ASSERT_NE(CustomerManager::instance, nullptr);
  EXPECT_TRUE(CustomerManager::instance->startSpawning);
  EXPECT_TRUE(engine::FindObjectsOfType<CustomerMovement>().empty());
  EXPECT_LE(engine::FindObjectsOfType<Vehicle>().size(), 1u) << "at most the first new car";
  for (const Vehicle* car : engine::FindObjectsOfType<Vehicle>()) EXPECT_EQ(car->vehicleStatus, Vehicle::VehicleStatus::MovingIn);
  int occupied = 0;
  for (const auto& bay : CustomerManager::instance->parkingPoints) occupied += bay.isOccupied;
  EXPECT_EQ(occupied, static_cast<int>(engine::FindObjectsOfType<Vehicle>().size()));
  EXPECT_TRUE(CustomerManager::instance->customersList.empty());
  EXPECT_TRUE(CustomerManager::IsCustomerServed()) << "the one thing kept: a guest was served";
}

}  // namespace
