// Every saved record: its key, class name and member names in order, pinned by a table written out
// by hand and checked against the records' descriptions and the bytes the running game writes; and
// every member of every record, moved off its default, written, read back equal, kept byte for byte
// against the committed copies in tests/fixtures/nrbf-corpus (good-record-KEY.meta), and read and
// written again by .NET's own formatter. Run with LARKFIELD_WRITE_RECORD_FIXTURES=1 to rewrite the
// copies after a deliberate change of format.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/serialization_manager.h"
#include "engine/core/background_writer.h"
#include "engine/core/files.h"
#include "engine/serialization/binary_formatter.h"
#include "engine/serialization/nrbf_reader.h"
#include "support/game_scene_test.h"
#include "support/saved_records.h"

namespace {

using engine::serialization::BinaryFormatter;
using testing_support::FilledRecord;
using testing_support::Flattened;
using testing_support::ForEachSavedRecord;
using Members = std::vector<std::string>;

// Holds a hand-written table of class names, keys and members against the record types' own
// descriptions and against the object graphs parsed from saved files. ForEachSavedRecord calls a
// templated lambda for each record type, so the tests share one list of records. Other tests fill
// records with values off their defaults and compare them after a round trip, through the game's
// own files or through mono. Saves may finish in the background, so filled files are read only
// after BackgroundWriter::WaitAll.
struct SavedClass {
  const char* key;  // empty for classes saved inside another record
  Members members;
};

// Keyed by the class name as it stands in the file, where a plus sign joins a nested class to its
// outer one, as .NET writes it.
const std::map<std::string, SavedClass>& Expected() {
  // Names are spelled exactly as the files hold them and the order of members counts, so an entry
  // changes only together with the saved format.
  static const std::map<std::string, SavedClass> table = {
      {"GameData",
       {"_gameData", {"currentDay", "currentTime", "superStoreOpenStatus", "bankOpenStatus", "tutorialBuild", "bankName"}}},
      {"PlayerData",
       {"Player",
        {"playerName", "playerCash", "playerBlitz", "playerXP", "playerLevel", "playerOrderRecieveCount",
         "playerRewardGivenState", "selectedQualitySettings", "selectedLanguage", "playerTotalSpending",
         "qualityPnlDisplayed", "initialLocalizationSet", "playerPosition", "playerRotation",
         "utcforwelcomebackreward"}}},
      {"PurchasedItemsData", {"PurchasedItems", {"savedItems"}}},
      {"ItemSavingProps",
       {"",
        {"positionSaved", "mainCatId", "subCatId", "itemId", "isInBox", "itemCount", "placedAreaId", "itemUniqueId",
         "machineBalance", "isPlacedRight", "isXpGiven", "itemPosition", "itemRotation", "itemScale"}}},
      {"BankManager+BankSavableData",
       {"_BankData",
        {"isBankReady", "openStatus", "isDoorOpen", "isBankPurchased", "mopTrashCounter", "dustBinTrashCounter",
         "bankStatus", "bankTutorialValue", "OpenAccCustomerServed", "CounterReadyForCashierOfficer",
         "CounterReadyForTeller", "CounterReadyForOpOfficer", "TotalCustomerServed", "accountOpenFee",
         "activeCountersIndex", "floorTilesTextureIds", "wallTilesTextureIds"}}},
      {"BankLockerManager+LockerSavableData",
       {"_BankLockerData", {"bankSafeData", "savedMoneyBoxes", "savedCardMachines", "bankLockerData"}}},
      {"BankSafeData", {"", {"safeIndex", "placedItems"}}},
      {"SafePlacedItemData", {"", {"safePointIndex", "isOccupied", "position", "rotation", "scale"}}},
      {"MoneyBoxData", {"", {"moneyBoxIndex", "placedItems"}}},
      {"MoneyBoxPlacedItemData", {"", {"trayIndex", "isOccupied", "position", "rotation", "scale"}}},
      {"CardMachineData", {"", {"machineID", "machineDamaged"}}},
      {"BankLockerData", {"", {"lockerIndex", "isOccupied", "position", "rotation", "scale"}}},
      {"TutorialSavable", {"TutorialData", {"tutorialBuildIndex", "areas"}}},
      {"TutorialSavableArea", {"", {"areaId", "isTutorialCompleted", "canShowAreaTutorial", "taskIds"}}},
      {"CustomerLoanRecordData", {"_loanRecord", {"customerLoanRecords"}}},
      {"CustomerLoanRecord",
       {"",
        {"customerName", "customerID", "loanType", "loanValue", "paymentMonths", "paymentPerMonth", "paymentPlan",
         "personalIncome"}}},
      {"EmplayeesSaveData", {"EmployeesData", {"savedEmployees"}}},
      {"EmployeeSavableData",
       {"",
        {"employeeType", "employeeId", "employeeState", "workPointIndex", "remDutyTime", "departmentID",
         "isPermanent"}}},
      {"ManagerRoomSaveableData", {"_ManagerRoomData", {"isManagerRoomPurchased"}}},
      {"SuperStoreSavableData",
       {"_SuperSoreData",
        {"openStatus", "isStorePurchased", "trashPickedCounter", "dustRemovedCounter", "doorWoodsRemovedCounter",
         "initialRacksAssigned", "placedItems", "placedRacks", "activeCountersIndex", "activeExpensionIndex"}}},
      {"SuperStoreItems", {"", {"catId", "subCatId", "itemId", "rackId", "rackPlaceId", "sellingPrice"}}},
      {"StoreRacksData", {"", {"catId", "subCatId", "itemId"}}},
      {"Vector3", {"", {"x", "y", "z"}}},
      {"Quaternion", {"", {"x", "y", "z", "w"}}},
  };
  return table;
}

// Points into the source tree, not the test's temporary data folder, so the copies stay between
// runs and can be rewritten there.
std::string FixturePath(const std::string& key) {
  return std::string(LARKFIELD_SOURCE_DIR) + "/tests/fixtures/nrbf-corpus/good-record-" + key + ".meta";
}

TEST(SavedRecords, EachRecordHasItsKeyClassAndMembersInOrder) {
  std::set<std::string> keys;
  ForEachSavedRecord([&]<class R>() {
    SCOPED_TRACE(R::kClassName);
    const auto expected = Expected().find(R::kClassName);
    // The iterator is used right below, so an unknown class must stop here. The ASSERT leaves only
    // this record's call of the lambda, and the remaining records are still checked.
    ASSERT_NE(expected, Expected().end()) << "a record the table does not know";
    EXPECT_STREQ(R::kKey, expected->second.key);
    EXPECT_EQ(testing_support::MemberNamesOf<R>(), expected->second.members);
    // The key names the file, so two records with the same key would overwrite each other.
    EXPECT_TRUE(keys.insert(R::kKey).second) << "two records share the key " << R::kKey;
  });
  // Counts the entries whose key has a first character, which leaves out the nested classes.
  // Together with the lookup above this checks both ways: no record without an entry, and no keyed
  // entry without a record.
  const auto keyed = std::count_if(Expected().begin(), Expected().end(), [](const auto& e) { return *e.second.key; });
  EXPECT_EQ(keys.size(), static_cast<size_t>(keyed)) << "a keyed class of the table is missing from the list";
}

class SavedRecordFilesTest : public testing_support::GameSceneTest {
 protected:
  // Checks every class of one file against the table; the classes seen are added to `seen`.
  void CheckFile(const char* key, const char* rootClass, std::set<std::string>& seen) {
    SCOPED_TRACE(key);
    const auto bytes = engine::files::ReadAll(RecordPath(key));
    // Each ASSERT here ends only this file's check, before a missing result would be used; the
    // caller goes on with the next file.
    ASSERT_TRUE(bytes);
    const auto graph = engine::serialization::NrbfReader::Parse(*bytes);
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->RootClassName(), rootClass);
    // Objects are looked up by id, and the format also uses negative ids, so the scan covers both
    // sides of zero from -4096 to 4095. Ids with no object are skipped.
    for (int32_t id = -4096; id < 4096; ++id) {
      const auto* object = graph->Find(id);
      if (!object || object->kind != engine::serialization::NrbfObject::Kind::Class) continue;
      const std::string& name = object->ClassName();
      // With a start position of 0, rfind matches only at the beginning, so this is a prefix test.
      if (name.rfind("System.", 0) == 0) continue;  // the serializer's own list classes
      auto expected = Expected().find(name);
      ASSERT_NE(expected, Expected().end()) << "a class the table does not know: " << name;
      // Compares whole lists, so a member that is renamed, added, dropped or moved fails.
      EXPECT_EQ(object->meta->members, expected->second.members) << name;
      seen.insert(name);
    }
  }
  void CheckEveryFile(std::set<std::string>& seen) {
    ForEachSavedRecord([&]<class R>() { CheckFile(R::kKey, R::kClassName, seen); });
  }
};

TEST_F(SavedRecordFilesTest, EveryClassTheGameWritesHasItsMembersInOrder) {
  StartGame();
  // Clears the files first, so those checked below can only come from the pause that follows.
  RemoveRecordFiles();
  engine().ApplicationPause(true);  // the game's own records, as play left them
  std::set<std::string> seen;
  // Must run before the filled records are saved, because they go to the same keys and replace the
  // game's own files.
  CheckEveryFile(seen);

  // Filled records write every nested class, also those play has not made yet.
  ForEachSavedRecord([]<class R>() { game::SerializationManager::Save(FilledRecord<R>(), R::kKey); });
  // Reading before the writes are done could still find the earlier files.
  ASSERT_TRUE(engine::BackgroundWriter::WaitAll());
  CheckEveryFile(seen);

  // Looks from the table's side: an entry that neither pass has met names a class no longer
  // written.
  for (const auto& [name, saved] : Expected()) EXPECT_TRUE(seen.count(name)) << name << " was never written";
}

class SavedRecordRoundTrip : public testing_support::EngineTest {};

TEST_F(SavedRecordRoundTrip, EveryMemberReadsBackAsWrittenInTheSameBytes) {
  // Only the presence of the variable counts; any value, even 0, turns rewriting on.
  const bool rewrite = std::getenv("LARKFIELD_WRITE_RECORD_FIXTURES") != nullptr;
  ForEachSavedRecord([&]<class R>() {
    SCOPED_TRACE(R::kKey);
    const R written = FilledRecord<R>();
    const auto lines = Flattened(written);
    // A member lost in writing or reading comes back as its default, which would go unnoticed if
    // the filled value were the default too. This also catches a new member that FilledRecord
    // leaves unset.
    for (const std::string& line : Flattened(R{}))
      EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 0) << "left at its default: " << line;

    ASSERT_TRUE(game::SerializationManager::Save(written, R::kKey));
    ASSERT_TRUE(engine::BackgroundWriter::WaitAll());
    const auto read = game::SerializationManager::LoadFile<R>(R::kKey);
    ASSERT_TRUE(read);
    // Compares the flattened lines, so a failure shows which member differs.
    EXPECT_EQ(Flattened(*read), lines);

    const auto bytes = engine::files::ReadAll(game::SerializationManager::CurrentFilePath(R::kKey));
    ASSERT_TRUE(bytes);
    // Comes before the comparison, so a rewriting run compares the bytes with the copy it has just
    // made.
    if (rewrite) {
      ASSERT_TRUE(engine::files::WriteAtomic(FixturePath(R::kKey), *bytes));
    }
    // Equal values are not enough here: a change of layout that still reads back correctly fails
    // as well.
    EXPECT_EQ(engine::files::ReadAll(FixturePath(R::kKey)), bytes) << "the saved bytes changed";
  });
}

TEST(SavedRecordInterop, MonoReadsAndWritesEveryRecord) {
  if (std::string(LARKFIELD_NRBF_INTEROP).empty()) GTEST_SKIP() << "mono is not installed (scripts/bootstrap installs mono-devel)";
  testing_support::TempDir dir;
  ForEachSavedRecord([&]<class R>() {
    // Serialized straight into a temporary folder, since this test runs without an engine or its
    // data folder.
    dir.Write(std::string(R::kKey) + ".meta", BinaryFormatter::Serialize(FilledRecord<R>()));
  });
  // The quotes keep a folder path with spaces in one piece for the shell.
  const std::string command = std::string(LARKFIELD_NRBF_INTEROP) + " records '" + dir.path() + "'";
  // A failed run stops the test here, as the files read below are the ones this command writes
  // under mono/.
  ASSERT_EQ(std::system(command.c_str()), 0);
  ForEachSavedRecord([&]<class R>() {
    SCOPED_TRACE(R::kKey);
    const auto bytes = engine::files::ReadAll(dir.File("mono/" + std::string(R::kKey) + ".meta"));
    ASSERT_TRUE(bytes);
    std::string error;
    const auto read = BinaryFormatter::Deserialize<R>(*bytes, &error);
    ASSERT_TRUE(read) << error;
    // Compares values, not bytes, so the other formatter may lay out its file in its own way.
    EXPECT_EQ(Flattened(*read), Flattened(FilledRecord<R>()));
  });
}

}  // namespace
