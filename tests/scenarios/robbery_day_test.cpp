// A robbery day played by the headless app through a person's inputs: a thief arrested with the
// broom and taken away by the police with its loot given back, a second one that gets away and the
// recover button's video, then Home and Play. Every change of the cash is explained by the log, and
// the next start holds the cash the day ended with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

#include "bank/bank_manager.h"
#include "core/player_data.h"
#include "core/player_data_manager.h"
#include "core/serialization_manager.h"
#include "engine/core/paths.h"
#include "premises/purchased_items_data.h"
#include "support/game_scene_test.h"
#include "support/scenario_app.h"

using namespace game;

namespace {

const std::string kScript = std::string(LARKFIELD_SOURCE_DIR) + "/tests/scenarios/robbery_day.script";
constexpr int kSeededCash = 2000;

class RobberyDay : public testing_support::GameSceneTest {
 protected:
  // A player past the tutorial (the locker counter served) at the guards' level, with no guard
  // hired, so the broom and the escape are the player's own; the bank is prepared and closed.
  static void SeedPlayer() {
    SeedFinishedTutorial();
    PlayerData player;
    player.playerCash = kSeededCash;
    player.playerLevel = 10;
    ASSERT_TRUE(SerializationManager::Save(player, PlayerData::kKey));
    BankManager::BankSavableData bank = BankManager::BankSavableData::New(98, 48);
    bank.isBankPurchased = true;
    bank.isBankReady = true;
    bank.isDoorOpen = true;
    bank.bankStatus = static_cast<int>(BankManager::BankStatus::Ready);
    bank.dustBinTrashCounter = 10;
    bank.mopTrashCounter = 8;
    bank.OpenAccCustomerServed = 10;
    bank.activeCountersIndex = {0, 1, 2, 3};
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
    placed(5, {-8, 0, -6}, 180);     // ticket machine
    placed(4, {-12.5f, 0, -2}, 90);  // ATM
    placed(3, {-10, 0, -1}, 0);      // waiting benches
    placed(3, {-6, 0, -1}, 0);
    ASSERT_TRUE(SerializationManager::Save(items, PurchasedItemsData::kKey));
  }

  std::string log_;
  std::string LogText() const {
    std::ifstream in(log_);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
  }
  // The sum of the amounts a logged line of `pattern` names in its first group, signed by `sign`.
  static long Sum(const std::string& text, const std::string& pattern, int sign = 1) {
    long total = 0;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
      total += sign * std::stol((*it)[1].str());
    return total;
  }
};

TEST_F(RobberyDay, TheBroomArrestsTheFirstThiefTheSecondEscapesAndTheRecoveryAndRestartKeepTheCash) {
  ASSERT_FALSE(testing_support::ScriptSeed(kScript).empty()) << "the script names its seed";
  SeedPlayer();
  if (HasFatalFailure()) return;
  engine_.reset();
  log_ = data_.File("log.txt");
  const int status = testing_support::RunApp(testing_support::HeadlessPlayCommand(kScript, data_.path(), log_));
  const std::string log = LogText();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the day did not play to its end\n" << (log.size() > 4000 ? log.substr(log.size() - 4000) : log);

  EXPECT_EQ(Count(log, "Analytics event thiefspawned"), 2) << "two robberies, one thief each";
  EXPECT_EQ(Count(log, "Analytics event Theif_Arrived"), 2);
  EXPECT_EQ(Count(log, "arrested (not hit by a guard); stole"), 1) << "the broom arrested the first";
  EXPECT_EQ(Count(log, "(returned by the police)"), 1) << "its loot came back once";
  EXPECT_EQ(Count(log, "Analytics event thiefescaped_stolen"), 1) << "the second got away with its loot";
  EXPECT_EQ(Count(log, "Analytics event theftmoneyrecovered"), 1);
  EXPECT_EQ(Count(log, "(stolen by a thief)"), 2);
  EXPECT_EQ(Count(log, "(stolen money recovered)"), 1);
  EXPECT_EQ(Sum(log, R"(Robbery changes cash by ([+-]\d+))"), 0) << "the refund and the recovery gave back each theft";

  // Every change of the cash is a counter's payment or a robbery's.
  const long explained = kSeededCash + Sum(log, R"(Counter \d+ pays (\d+) cash)") +
                         Sum(log, R"(Counter \d+ takes (\d+) cash back)", -1) +
                         Sum(log, R"(Robbery changes cash by ([+-]\d+))");
  engine::Paths::SetPersistentDataPath(data_.path());
  const auto saved = SerializationManager::LoadFile<PlayerData>(PlayerData::kKey);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->playerCash, explained);

  // The next start shows that cash.
  StartEngine(LARKFIELD_DATA_DIR);
  StartGame();
  EXPECT_EQ(PlayerDataManager::instance->playerData->playerCash, explained);
}

}  // namespace
