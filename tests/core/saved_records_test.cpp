// Every saved record's class name and member names, in order, as the save files must carry them:
// the table is written out by hand from the records' descriptions, and checked against the bytes the
// running game writes and against filled records written through the save store, so a renamed,
// dropped or reordered field fails here.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "bank/bank_locker_manager.h"
#include "bank/bank_manager.h"
#include "bank/customer_loan_record_data.h"
#include "bank/manager_room_manager.h"
#include "core/game_data.h"
#include "core/player_data.h"
#include "core/serialization_manager.h"
#include "engine/core/background_writer.h"
#include "engine/core/files.h"
#include "engine/serialization/nrbf_reader.h"
#include "premises/purchased_items_data.h"
#include "staff/emplayees_save_data.h"
#include "support/game_scene_test.h"
#include "ui/tutorial_savable.h"

namespace {

using Members = std::vector<std::string>;

const std::map<std::string, Members>& Expected() {
  static const std::map<std::string, Members> table = {
      {"GameData", {"currentDay", "currentTime", "superStoreOpenStatus", "bankOpenStatus", "tutorialBuild", "bankName"}},
      {"PlayerData",
       {"playerName", "playerCash", "playerBlitz", "playerXP", "playerLevel", "playerOrderRecieveCount",
        "playerRewardGivenState", "selectedQualitySettings", "selectedLanguage", "playerTotalSpending",
        "qualityPnlDisplayed", "initialLocalizationSet", "playerPosition", "playerRotation",
        "utcforwelcomebackreward"}},
      {"PurchasedItemsData", {"savedItems"}},
      {"ItemSavingProps",
       {"positionSaved", "mainCatId", "subCatId", "itemId", "isInBox", "itemCount", "placedAreaId", "itemUniqueId",
        "machineBalance", "isPlacedRight", "isXpGiven", "itemPosition", "itemRotation", "itemScale"}},
      {"BankManager+BankSavableData",
       {"isBankReady", "openStatus", "isDoorOpen", "isBankPurchased", "mopTrashCounter", "dustBinTrashCounter",
        "bankStatus", "bankTutorialValue", "OpenAccCustomerServed", "CounterReadyForCashierOfficer",
        "CounterReadyForTeller", "CounterReadyForOpOfficer", "TotalCustomerServed", "accountOpenFee",
        "activeCountersIndex", "floorTilesTextureIds", "wallTilesTextureIds"}},
      {"BankLockerManager+LockerSavableData", {"bankSafeData", "savedMoneyBoxes", "savedCardMachines", "bankLockerData"}},
      {"BankSafeData", {"safeIndex", "placedItems"}},
      {"SafePlacedItemData", {"safePointIndex", "isOccupied", "position", "rotation", "scale"}},
      {"MoneyBoxData", {"moneyBoxIndex", "placedItems"}},
      {"MoneyBoxPlacedItemData", {"trayIndex", "isOccupied", "position", "rotation", "scale"}},
      {"CardMachineData", {"machineID", "machineDamaged"}},
      {"BankLockerData", {"lockerIndex", "isOccupied", "position", "rotation", "scale"}},
      {"TutorialSavable", {"tutorialBuildIndex", "areas"}},
      {"TutorialSavableArea", {"areaId", "isTutorialCompleted", "canShowAreaTutorial", "taskIds"}},
      {"CustomerLoanRecordData", {"customerLoanRecords"}},
      {"CustomerLoanRecord",
       {"customerName", "customerID", "loanType", "loanValue", "paymentMonths", "paymentPerMonth", "paymentPlan",
        "personalIncome"}},
      {"EmplayeesSaveData", {"savedEmployees"}},
      {"EmployeeSavableData",
       {"employeeType", "employeeId", "employeeState", "workPointIndex", "remDutyTime", "departmentID", "isPermanent"}},
      {"ManagerRoomSaveableData", {"isManagerRoomPurchased"}},
      {"Vector3", {"x", "y", "z"}},
      {"Quaternion", {"x", "y", "z", "w"}},
  };
  return table;
}

// The root class each key's file holds.
const std::map<std::string, std::string> kRootOfKey = {
    {"_gameData", "GameData"},
    {"Player", "PlayerData"},
    {"PurchasedItems", "PurchasedItemsData"},
    {"_BankData", "BankManager+BankSavableData"},
    {"_BankLockerData", "BankLockerManager+LockerSavableData"},
    {"EmployeesData", "EmplayeesSaveData"},
    {"_loanRecord", "CustomerLoanRecordData"},
    {"TutorialData", "TutorialSavable"},
    {"_ManagerRoomData", "ManagerRoomSaveableData"},
};

template <class T>
struct SharedRecord : std::false_type {};
template <class T>
struct SharedRecord<std::shared_ptr<T>> : std::bool_constant<engine::serialization::SavedRecord<T>> {};

// Gives every list of a record one element, recursively, so that every nested class is written.
struct OneOfEach {
  template <class F>
  void operator()(const char*, F& field) {
    if constexpr (engine::serialization::SavedRecord<F>) {
      field.Describe(*this);
    } else if constexpr (SharedRecord<F>::value) {
      field = std::make_shared<typename F::element_type>();  // a record shared with a live object
      field->Describe(*this);
    } else if constexpr (requires(F f) { f.emplace_back(); } && !std::is_same_v<F, std::string>) {
      field.emplace_back();
      (*this)("", field.back());
    }
  }
};

class SavedRecordNamesTest : public testing_support::GameSceneTest {
 protected:
  // Checks every class of one file against the table; the classes seen are added to `seen`.
  void CheckFile(const std::string& key, std::set<std::string>& seen) {
    SCOPED_TRACE(key);
    const auto bytes = engine::files::ReadAll(RecordPath(key));
    ASSERT_TRUE(bytes);
    const auto graph = engine::serialization::NrbfReader::Parse(*bytes);
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->RootClassName(), kRootOfKey.at(key));
    for (int32_t id = -4096; id < 4096; ++id) {
      const auto* object = graph->Find(id);
      if (!object || object->kind != engine::serialization::NrbfObject::Kind::Class) continue;
      const std::string& name = object->ClassName();
      if (name.rfind("System.", 0) == 0) continue;  // the serializer's own list classes
      auto expected = Expected().find(name);
      ASSERT_NE(expected, Expected().end()) << "a class the table does not know: " << name;
      EXPECT_EQ(object->meta->members, expected->second) << name;
      seen.insert(name);
    }
  }

  template <class R>
  void SaveFilled(const std::string& key) {
    R record{};
    OneOfEach fill;
    record.Describe(fill);
    game::SerializationManager::Save(record, key);
  }
};

TEST_F(SavedRecordNamesTest, EveryClassTheGameWritesHasItsMembersInOrder) {
  StartGame();
  RemoveRecordFiles();
  engine().ApplicationPause(true);  // the game's own records, as play left them
  std::set<std::string> seen;
  for (const auto& [key, root] : kRootOfKey) CheckFile(key, seen);

  using namespace game;
  SaveFilled<GameData>("_gameData");
  SaveFilled<PlayerData>("Player");
  SaveFilled<PurchasedItemsData>("PurchasedItems");
  SaveFilled<BankManager::BankSavableData>("_BankData");
  SaveFilled<BankLockerManager::LockerSavableData>("_BankLockerData");
  SaveFilled<EmplayeesSaveData>("EmployeesData");
  SaveFilled<CustomerLoanRecordData>("_loanRecord");
  SaveFilled<TutorialSavable>("TutorialData");
  SaveFilled<ManagerRoomSaveableData>("_ManagerRoomData");
  ASSERT_TRUE(engine::BackgroundWriter::WaitAll());
  for (const auto& [key, root] : kRootOfKey) CheckFile(key, seen);

  for (const auto& [name, members] : Expected()) EXPECT_TRUE(seen.count(name)) << name << " was never written";
}

}  // namespace
