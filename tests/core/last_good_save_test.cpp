// The last good copy: two saves are made, a record of the newer one is damaged, and the next start
// loads the whole older save, keeps the damaged file aside and tells the player once.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "core/game_controller.h"
#include "core/player_data_manager.h"
#include "core/serialization_manager.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/serialization/list_layout.h"
#include "engine/serialization/nrbf_reader.h"
#include "support/game_scene_test.h"
#include "ui/ui_controller.h"

using namespace game;

namespace {

constexpr int kOlderCash = 7200;
constexpr int kNewerCash = 4321;
constexpr const char* kRestoredText = "Last save damaged; an older one was loaded.";

// The last four read as a whole stream, but with a list that would read as empty.
enum class Damage { CutShort, Empty, Garbage, Missing, NegativeListSize, ListSizeBeyondItems, ListWithoutItems };

struct Case {
  const char* name;
  std::string key;
  Damage damage;
  bool earlierIncident;   // a .damaged copy from an earlier incident is already there
  bool lastGoodDamaged;   // the older save is unreadable too
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LastGoodSaveTest : public testing_support::GameSceneTest, public ::testing::WithParamInterface<Case> {
 protected:
  // Two saves on pause: the older with the new player's cash, the newer with other cash.
  void MakeTwoSaves() {
    StartGame();
    engine().ApplicationPause(true);
    CurrentPlayer()->playerCash = kNewerCash;
    engine().ApplicationPause(true);
    engine().ApplicationQuit();
  }
  void Restart() {
    StartEngine(LARKFIELD_DATA_DIR);
    StartGame();
  }
  static void DamageFile(const std::string& path, Damage damage) {
    const std::string bytes = engine::files::ReadAll(path).value_or("");
    if (damage == Damage::Missing) {
      std::filesystem::remove(path);
      return;
    }
    std::string damaged = bytes;
    if (damage == Damage::CutShort) damaged = bytes.substr(0, bytes.size() / 2);
    if (damage == Damage::Garbage) damaged = "not a save at all";
    if (damage == Damage::Empty) damaged.clear();
    if (damage == Damage::ListWithoutItems)
      for (size_t at = damaged.find("_items"); at != std::string::npos; at = damaged.find("_items", at))
        damaged.replace(at, 6, "_itemz");
    if (damage == Damage::NegativeListSize) SetFirstListSize(damaged, -1);
    if (damage == Damage::ListSizeBeyondItems) SetFirstListSize(damaged, 1000);
    if (damage >= Damage::NegativeListSize) {
      auto graph = engine::serialization::NrbfReader::Parse(damaged);
      ASSERT_TRUE(graph) << "still a whole stream";
      ASSERT_TRUE(engine::serialization::FirstDamagedList(*graph)) << "the fixture broke a list";
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
  }
  // A list's values follow its class: a reference to its items, then _size and _version (0).
  static void SetFirstListSize(std::string& bytes, int32_t size) {
    for (size_t at = bytes.find("_version"); at != std::string::npos && at + 13 <= bytes.size(); ++at) {
      int32_t version = -1;
      std::memcpy(&version, bytes.data() + at + 9, 4);
      if (bytes[at] != 0x09 || version != 0) continue;
      std::memcpy(bytes.data() + at + 5, &size, 4);
      return;
    }
    FAIL() << "no list in the file";
  }
  std::string Popup() { return testing_support::DrawnText(engine(), UIController::instance->messages.notificationPopupPanel); }
};

TEST_P(LastGoodSaveTest, ADamagedRecordLoadsTheWholeOlderSave) {
  const Case& c = GetParam();
  MakeTwoSaves();
  const std::string path = SerializationManager::CurrentFilePath(c.key);
  const std::string damagedBytes = [&] {
    DamageFile(path, c.damage);
    return engine::files::ReadAll(path).value_or("");
  }();
  if (c.earlierIncident) std::ofstream(path + ".damaged") << "the first incident";
  if (c.lastGoodDamaged) DamageFile(SerializationManager::LastGoodFolder() + "/Player.meta", Damage::Garbage);

  Restart();
  if (c.lastGoodDamaged) {
    EXPECT_EQ(Popup(), "") << "nothing was restored";
    EXPECT_FALSE(std::filesystem::exists(path + (c.earlierIncident ? ".damaged-2" : ".damaged")));
    return;
  }
  EXPECT_EQ(CurrentPlayer()->playerCash, kOlderCash) << "the player record of the older save, whatever was damaged";
  EXPECT_EQ(Popup(), kRestoredText);
  EXPECT_TRUE(MissingOrUnreadableRecords().empty());
  const std::string aside = path + (c.earlierIncident ? ".damaged-2" : ".damaged");
  if (c.damage == Damage::Missing) {
    EXPECT_FALSE(std::filesystem::exists(aside));
  } else {
    EXPECT_EQ(engine::files::ReadAll(aside), damagedBytes) << "the damaged file is kept aside";
  }
  if (c.earlierIncident) {
    EXPECT_EQ(engine::files::ReadAll(path + ".damaged"), "the first incident");
  }

  // Told once: the next start reads the restored save as it is.
  engine().ApplicationQuit();
  Restart();
  EXPECT_EQ(Popup(), "");
  EXPECT_EQ(CurrentPlayer()->playerCash, kOlderCash);
}

// With no good copy to fall back on, a record with a broken list is read without that list, said
// so in the log, and kept aside before the next save replaces it.
TEST_F(LastGoodSaveTest, WithNoGoodCopyABrokenListIsLeftOutLoggedAndTheFileKeptAside) {
  MakeTwoSaves();
  const std::string path = SerializationManager::CurrentFilePath("_BankLockerData");
  DamageFile(path, Damage::NegativeListSize);
  const auto damaged = engine::files::ReadAll(path);
  DamageFile(SerializationManager::LastGoodFolder() + "/_BankLockerData.meta", Damage::Garbage);
  engine::LogCapture log;
  Restart();
  EXPECT_EQ(Popup(), "");
  EXPECT_TRUE(log.Contains("_BankLockerData.meta is damaged (a list of size -1); the rest of it is read"));
  EXPECT_EQ(CurrentPlayer()->playerCash, kNewerCash) << "the other records of the newer save";
  engine().ApplicationPause(true);
  EXPECT_TRUE(MissingOrUnreadableRecords().empty());
  EXPECT_EQ(engine::files::ReadAll(path + ".damaged"), damaged);
}

INSTANTIATE_TEST_SUITE_P(Records, LastGoodSaveTest,
                         ::testing::Values(Case{"PlayerCutShort", "Player", Damage::CutShort, false, false},
                                           Case{"BankEmpty", "_BankData", Damage::Empty, false, false},
                                           Case{"TutorialGarbage", "TutorialData", Damage::Garbage, false, false},
                                           Case{"StaffMissing", "EmployeesData", Damage::Missing, false, false},
                                           Case{"SecondIncident", "_BankLockerData", Damage::CutShort, true, false},
                                           Case{"LastGoodDamagedToo", "_gameData", Damage::CutShort, false, true},
                                           Case{"ItemsListNegativeSize", "PurchasedItems", Damage::NegativeListSize, false, false},
                                           Case{"StaffListWithoutItems", "EmployeesData", Damage::ListWithoutItems, false, false},
                                           Case{"TutorialListBeyondItems", "TutorialData", Damage::ListSizeBeyondItems, true, false},
                                           Case{"VaultListNegativeSize", "_BankLockerData", Damage::NegativeListSize, false, false}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
