// The player record: where it loads from, the repairs of damaged values, the total-spending rule
// with the drone start mark, and saving on pause in the menu scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "core/online_services_seam.h"
#include "core/player_data_manager.h"
#include "core/serialization_manager.h"
#include "support/game_scene_test.h"

using namespace game;

using testing_support::GameSceneTest;

namespace {

// Takes a PlayerDataManager through loading, changing and saving, and reads the results from the
// record in memory or from the files. Loading picks a file or a new record and repairs some
// damaged values; the Update methods then add to single fields, and UpdateCash also keeps the
// spending total. A load has to come before a save, or nothing is written. The last test uses the
// manager of the real scenes instead of the fixture's own.
class PlayerRecordTest : public GameSceneTest {
 protected:
  // The legacy file lies beside the data folder, not in it.
  void TearDown() override {
    // Removing a file that is not there is no error, so this also suits tests that never wrote
    // one.
    std::filesystem::remove(SerializationManager::LegacyFilePath(PlayerData::kKey));
    GameSceneTest::TearDown();
  }
  PlayerDataManager& Manager() {
    // Made on first use and then kept, so repeated calls in a test work on the same component. The
    // engine's object owns it; the pointer here is only borrowed.
    if (!manager_) manager_ = engine().CreateObject("PlayerDataManager")->AddComponent<PlayerDataManager>();
    return *manager_;
  }
  // Loads again on each call, so changes that were not saved are replaced by what the files hold.
  PlayerDataManager& Loaded() {
    Manager().LoadPlayerData();
    return Manager();
  }
  // Writes `record` where an older version kept it.
  void WriteLegacy(const PlayerData& record) {
    ASSERT_TRUE(SerializationManager::Save(record, PlayerData::kKey));
    // A move, not a copy: afterwards the current file is gone and only the legacy one is left.
    std::filesystem::rename(RecordPath(PlayerData::kKey), SerializationManager::LegacyFilePath(PlayerData::kKey));
  }
  PlayerDataManager* manager_ = nullptr;
};

PlayerData WithCash(int cash) {
  PlayerData record;
  record.playerCash = cash;
  return record;
}

}  // namespace

TEST_F(PlayerRecordTest, LoadsTheCurrentFileThenTheLegacyOneThenANewRecord) {
  EXPECT_EQ(Loaded().playerData->playerCash, 7200) << "no file: a new record";
  EXPECT_EQ(Manager().playerData->playerBlitz, 100);
  EXPECT_EQ(Manager().playerData->playerLevel, 1);
  EXPECT_TRUE(Manager().isDataInitialized);

  WriteLegacy(WithCash(300));
  EXPECT_EQ(Loaded().playerData->playerCash, 300) << "only a legacy file: that one";
  ASSERT_TRUE(Manager().SavePlayerData());
  EXPECT_TRUE(std::filesystem::exists(RecordPath(PlayerData::kKey))) << "the next save writes the current file";

  ASSERT_TRUE(SerializationManager::Save(WithCash(900), PlayerData::kKey));
  WriteLegacy(WithCash(300));
  // WriteLegacy has just moved the current file away, so 900 is saved once more to have both files
  // present.
  ASSERT_TRUE(SerializationManager::Save(WithCash(900), PlayerData::kKey));
  EXPECT_EQ(Loaded().playerData->playerCash, 900) << "the current file wins over a legacy one";
}

TEST_F(PlayerRecordTest, DamagedFileGivesANewRecordAndDamagedValuesAreRepaired) {
  data_.Write("Larkfield/Player.meta", "\x01\x02 not a record");
  EXPECT_EQ(Loaded().playerData->playerCash, 7200);

  PlayerData damaged;
  damaged.playerLevel = 0;
  // Repaired to the 100 of a new player, not to 0, while a negative XP becomes 0.
  damaged.playerBlitz = -5;
  damaged.playerXP = -20;
  damaged.playerCash = -40;
  ASSERT_TRUE(SerializationManager::Save(damaged, PlayerData::kKey));
  const PlayerData& loaded = *Loaded().playerData;
  EXPECT_EQ(loaded.playerLevel, 1);
  EXPECT_EQ(loaded.playerBlitz, 100);
  EXPECT_EQ(loaded.playerXP, 0);
  EXPECT_EQ(loaded.playerCash, -40) << "cash is never repaired";
}

TEST_F(PlayerRecordTest, NothingIsWrittenBeforeTheRecordHasLoaded) {
  // Sets a record without going through LoadPlayerData. The save then returns true although it
  // writes no file, so true does not prove that a file exists.
  Manager().playerData = PlayerData{};
  EXPECT_TRUE(Manager().SavePlayerData());
  EXPECT_FALSE(std::filesystem::exists(RecordPath(PlayerData::kKey)));
}

TEST_F(PlayerRecordTest, TotalSpendingStartsDroneDeliveriesOnceWhenItFirstReaches500) {
  struct Case {
    const char* name;
    std::vector<int> cashChanges;
    int total;
    int droneStarts;
  };
  // A total of -1 marks that deliveries have started and replaces the sum: 300 + 250 = 550 reaches
  // 500, and later spending leaves the mark alone. With gains only the -100 counts, giving 100.
  // INT32_MIN has no positive counterpart in an int, so its row covers a change that plain
  // negation would overflow.
  const Case cases[] = {
      {"300 then 250", {-300, -250}, -1, 1},
      {"and spending afterwards", {-300, -250, -1000, -20}, -1, 1},
      {"exactly 500", {-500}, -1, 1},
      {"499 falls short", {-499}, 499, 0},
      {"gains never count", {5000, -100, 900}, 100, 0},
      {"the most a change can spend", {INT32_MIN}, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter is static and outlives a row, so it starts from 0 each time.
    OnlineServicesSeam::droneDeliveriesStarted = 0;
    PlayerDataManager& manager = Loaded();
    // Each row starts from a new record with nothing spent, whatever the load returned.
    manager.playerData = PlayerData{};
    for (int change : c.cashChanges) manager.UpdateCash(change);
    EXPECT_EQ(manager.playerData->playerTotalSpending, c.total);
    EXPECT_EQ(OnlineServicesSeam::droneDeliveriesStarted, c.droneStarts);
  }
}

TEST_F(PlayerRecordTest, TheDroneMarkIsSavedSoALaterRunNeverStartsThemAgain) {
  PlayerDataManager& manager = Loaded();
  manager.UpdateCash(-600);
  ASSERT_TRUE(manager.SavePlayerData());
  // Cleared after the first start, so that any further start after the reload would show.
  OnlineServicesSeam::droneDeliveriesStarted = 0;
  manager.LoadPlayerData();
  manager.UpdateCash(-600);
  EXPECT_EQ(manager.playerData->playerTotalSpending, -1);
  EXPECT_EQ(OnlineServicesSeam::droneDeliveriesStarted, 0);
}

TEST_F(PlayerRecordTest, AddersChangeOnlyTheirOwnField) {
  PlayerDataManager& manager = Loaded();
  manager.UpdateXP(30);
  // 30 - 50 = -20 stays as it is, because XP is raised to 0 only when a record is loaded.
  manager.UpdateXP(-50);
  manager.UpdateBlitz(7);
  manager.UpdateLevel(2);
  const PlayerData& record = *manager.playerData;
  EXPECT_EQ(record.playerXP, -20) << "XP may fall below 0 during a run";
  EXPECT_EQ(record.playerBlitz, 107);
  EXPECT_EQ(record.playerLevel, 3);
  EXPECT_EQ(record.playerCash, 7200);
  EXPECT_EQ(record.playerTotalSpending, 0);
}

TEST_F(PlayerRecordTest, AddersStopAtTheEndsOfTheirRangeInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    const char* field;
    // Pointers to members let one loop drive each adder against its own field.
    int PlayerData::*member;
    void (PlayerDataManager::*add)(int);
    int start, change, expected;
  };
  // Each sum that would leave the int range stops at its end: kMax - 5 plus 100 gives kMax. The
  // last row, 100 - 30 = 70, shows that ordinary sums are not affected.
  const Case cases[] = {
      {"cash up", &PlayerData::playerCash, &PlayerDataManager::UpdateCash, kMax - 5, 100, kMax},
      {"cash down", &PlayerData::playerCash, &PlayerDataManager::UpdateCash, kMin + 5, -100, kMin},
      {"XP up", &PlayerData::playerXP, &PlayerDataManager::UpdateXP, kMax - 1, kMax, kMax},
      {"XP down", &PlayerData::playerXP, &PlayerDataManager::UpdateXP, kMin + 1, -2, kMin},
      {"Blitz up", &PlayerData::playerBlitz, &PlayerDataManager::UpdateBlitz, kMax, 1, kMax},
      {"Blitz in range", &PlayerData::playerBlitz, &PlayerDataManager::UpdateBlitz, 100, -30, 70},
  };
  PlayerDataManager& manager = Loaded();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    (*manager.playerData).*c.member = c.start;
    (manager.*c.add)(c.change);
    EXPECT_EQ((*manager.playerData).*c.member, c.expected);
  }
}

TEST_F(GameSceneTest, PausingInTheMenuWritesThePlayerRecordAndInTheGameOnlyThroughTheSaveList) {
  BootMenu();
  PlayerDataManager::instance->UpdateCash(55);
  engine().ApplicationPause(true);
  // Read back from the file, not from memory: 7200 + 55.
  ASSERT_EQ(SerializationManager::LoadFile<PlayerData>(PlayerData::kKey)->playerCash, 7255);

  EnterGame();
  StepUntilStarted();
  PlayerDataManager::instance->UpdateCash(45);
  engine().ApplicationPause(true);
  // 7255 + 45, again from the file.
  EXPECT_EQ(SerializationManager::LoadFile<PlayerData>(PlayerData::kKey)->playerCash, 7300) << "the save list writes it";
}
