// An older version's save: the refund worked out from its files (rack products, bought items,
// staff hired for cash), the files it read removed, and the player record converted once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "core/serialization_manager.h"
#include "core/total_spending_calculator.h"
#include "engine/core/log.h"
#include "premises/purchased_items_data.h"
#include "staff/departments.h"
#include "staff/emplayees_save_data.h"
#include "store/super_store_savable_data.h"
#include "support/game_scene_test.h"
#include "ui/ui_controller.h"

using namespace game;

namespace {

// Catalog entries the fixtures name: two products and two floor paints.
struct Entry {
  // Ids in the order GetItem takes them: category, subcategory, item.
  int cat, sub, item;
};
// Milk and juice are priced by unitItemPurPrice and go on racks; sand and slate are priced by
// itemPrice and are saved as bought items.
constexpr Entry kMilk{0, 2, 0}, kJuice{0, 1, 2}, kSand{1, 0, 0}, kSlate{1, 0, 1};

// Sets up an old record and old files while the menu is up, then lets entering the game do the
// conversion. Results are read from the calculator's total, the current player, the log, the
// refund panel and which old files remain.
class OldSaveRefundTest : public testing_support::GameSceneTest {
 protected:
  template <class R>
  static void WriteOld(const R& record) {
    // Writes straight to the legacy path, where SerializationManager::Save would write the current
    // one. The stream is a temporary, so the file is closed at the end of this statement, before
    // the game can read it.
    std::ofstream(SerializationManager::LegacyFilePath(R::kKey), std::ios::binary)
        << SerializationManager::GetBinaryFormatter().Serialize(record);
  }
  static bool OldFileThere(const std::string& key) {
    return std::filesystem::exists(SerializationManager::LegacyFilePath(key));
  }
  // The prices the fixtures are worked out with, set on the loaded catalog.
  static void PriceCatalog() {
    auto item = [](Entry e) {
      // The catalog hands out const items; the cast lets the fixture change prices in place. It
      // needs GameManager::instance, so the menu must be up first.
      return const_cast<ItemData*>(GameManager::instance->GetItem(static_cast<CategoryName>(e.cat), e.sub, e.item));
    };
    // Guards the writes below against a null item. A failure here leaves PriceCatalog but not the
    // test that called it.
    for (Entry e : {kMilk, kJuice, kSand, kSlate}) ASSERT_NE(item(e), nullptr);
    // The fractions show that each product's price is cut to whole dollars: 12.9 counts as 12 and
    // 7.5 as 7.
    item(kMilk)->unitItemPurPrice = 12.9f;
    item(kJuice)->unitItemPurPrice = 7.5f;
    item(kSand)->itemPrice = 100;
    // An odd price shows that the half is cut down, not rounded up: 50 + 25, or 151 / 2, gives 75.
    item(kSlate)->itemPrice = 51;
  }
  static void WriteRackProducts() {
    SuperStoreSavableData store;
    // The last entry names no catalog product and must add nothing.
    for (Entry e : {kMilk, kJuice, Entry{0, 40, 7}}) {
      auto placed = std::make_shared<SuperStoreItems>();
      placed->catId = e.cat, placed->subCatId = e.sub, placed->itemId = e.item;
      store.placedItems.push_back(placed);
    }
    WriteOld(store);
  }
  static void WriteBoughtItems() {
    PurchasedItemsData bought;
    for (Entry e : {kSand, kSlate, Entry{5, 0, 0}}) {
      auto saved = std::make_shared<ItemSavingProps>();
      saved->mainCatId = e.cat, saved->subCatId = e.sub, saved->itemId = e.item;
      bought.savedItems.push_back(saved);
    }
    WriteOld(bought);
  }
  // Staff: two tellers at entry 0 (cash 300 and a video each), and three that match nothing.
  static void WriteStaff() {
    EmplayeesSaveData staff;
    const int teller = static_cast<int>(EmployeeType::Teller);
    // The first element fixes the type as std::pair, so the others can be plain braces. With one
    // teller entry, ids 1 and -1 are out of range, and type 99 matches no department.
    for (auto [type, id] : {std::pair{teller, 0}, {teller, 1}, {teller, -1}, {99, 0}, {teller, 0}}) {
      EmployeeSavableData saved;
      saved.employeeType = type, saved.employeeId = id;
      staff.savedEmployees.push_back(saved);
    }
    WriteOld(staff);
  }
  static std::vector<Departments> TellerDepartment() {
    Departments tellers;
    tellers.deptEmployeeType = EmployeeType::Teller;
    EmployeeData entry;
    entry.employeeType = EmployeeType::Teller;
    entry.employeeTag = "Junior";
    // Only the cash part counts, cut to 300 for each hire, so the two valid tellers make 600.
    entry.hiringCosts = {{CostType::Cash, 300.6f}, {CostType::RV, 1}};
    tellers.avlEmployees = {entry};
    return {tellers};
  }
  // Boots the menu with an older version's record holding `cash`, runs `seed` (old files,
  // prices), enters the game and steps until play starts.
  void StartOldSave(int cash, const std::function<void()>& seed, bool authoredStaff = false) {
    BootMenu();
    PlayerData& old = *PlayerDataManager::instance->playerData;
    // 0 marks a record not yet converted; the conversion sets it to 1.
    old.playerRewardGivenState = 0;
    old.playerCash = cash;
    // Not 0, so that a test can see the conversion reset it.
    old.playerXP = 55;
    // Runs after the boot because pricing needs the loaded catalog, and before the game is entered
    // because the old files must be there when the refund is worked out.
    seed();
    EnterGame();
    // Must come between entering the game and stepping: the calculator's instance is used here,
    // and its departments have to be in place before the refund is worked out.
    if (authoredStaff) TotalSpendingCalculator::instance->departments = TellerDepartment();
    StepUntilStarted();
  }
  std::string RefundDrawn() { return testing_support::DrawnText(engine(), UIController::instance->existinUserUpdateRewardText); }
  bool RefundPanelShown() {
    const auto& panel = UIController::instance->existingUserUpdateRewardPanel;
    return panel.panel && panel.panel->activeInHierarchy();
  }
};

TEST_F(OldSaveRefundTest, RackProductsAtTheirUnitPriceAndHalfTheBoughtItemsAreRefundedAndTheFilesGo) {
  // Created before the start, so it catches the lines logged during the conversion.
  engine::LogCapture log;
  StartOldSave(300, [] {
    PriceCatalog();
    WriteRackProducts();
    WriteBoughtItems();
  });
  // Rack products at full unit price, 12 + 7, plus half of the bought items, 75, make 94.
  EXPECT_EQ(TotalSpendingCalculator::instance->totalSpent, 12 + 7 + 75);
  const PlayerData& now = *CurrentPlayer();
  EXPECT_EQ(now.playerCash, 1000) << "300 + 94 is raised to the converted minimum";
  EXPECT_EQ(now.playerRewardGivenState, 1);
  EXPECT_EQ(now.playerXP, 0);
  EXPECT_TRUE(RefundPanelShown());
  EXPECT_EQ(RefundDrawn(), "$94 REFUNDED");
  EXPECT_EQ(log.Count("SuperMarket Item "), 2) << "the product no longer in the catalog adds nothing";
  EXPECT_EQ(log.Count("Unplaced Item----"), 2);
  for (const char* key : {"_SuperSoreData", "PurchasedItems"}) EXPECT_FALSE(OldFileThere(key)) << key;
}

TEST_F(OldSaveRefundTest, StaffHiredForCashIsRefundedAndAnEntryOutOfRangeAddsNothing) {
  engine::LogCapture log;
  StartOldSave(5000, [] { WriteStaff(); }, true);
  EXPECT_EQ(TotalSpendingCalculator::instance->totalSpent, 600) << "the video cost counts nothing";
  // 5000 + 600 is above the minimum of 1000, so the refund shows here in full.
  EXPECT_EQ(CurrentPlayer()->playerCash, 5600);
  EXPECT_EQ(RefundDrawn(), "$600 REFUNDED");
  EXPECT_EQ(log.Count("Invalid Employe ID"), 2) << "id 1 and id -1";
  EXPECT_EQ(log.Count("Invalid Department"), 1);
  EXPECT_EQ(log.Count("Employeee-----Teller------Junior"), 2);
  EXPECT_FALSE(OldFileThere("EmployeesData"));
}

TEST_F(OldSaveRefundTest, NoOldFilesGiveTheMinimumCashAndNoPanel) {
  StartOldSave(300, [] {});
  EXPECT_EQ(TotalSpendingCalculator::instance->totalSpent, 0);
  EXPECT_EQ(CurrentPlayer()->playerCash, 1000);
  // The panel depends on a refund, not on the cash having been raised from 300 to 1000.
  EXPECT_FALSE(RefundPanelShown());
  EXPECT_EQ(UIController::instance->counters.CashText.text, "$1000");
}

TEST_F(OldSaveRefundTest, AnUnreadableOldFileAddsNothingAndIsKept) {
  engine::LogCapture log;
  StartOldSave(2000, [] {
    PriceCatalog();
    WriteRackProducts();
    std::ofstream(SerializationManager::LegacyFilePath(PurchasedItemsData::kKey)) << "not a record";
  });
  // One bad file does not stop the others: the rack products still give 12 + 7 = 19.
  EXPECT_EQ(TotalSpendingCalculator::instance->totalSpent, 19);
  EXPECT_EQ(CurrentPlayer()->playerCash, 2019);
  EXPECT_TRUE(log.Contains("Failed to load Data"));
  EXPECT_TRUE(OldFileThere(PurchasedItemsData::kKey));
  EXPECT_FALSE(OldFileThere(SuperStoreSavableData::kKey));
}

TEST_F(OldSaveRefundTest, AConvertedRecordIsNotConvertedAgain) {
  StartOldSave(5000, [] { WriteStaff(); }, true);
  ASSERT_EQ(CurrentPlayer()->playerCash, 5600);
  // Pausing writes the records; the next line makes sure they can be read before a second run
  // relies on them.
  engine().ApplicationPause(true);
  ASSERT_TRUE(MissingOrUnreadableRecords().empty());

  StartEngine(LARKFIELD_DATA_DIR);
  BootMenu();
  // The first run removed this file, so it is written again. With the departments set too, it
  // would be worth another 600, and only the converted mark prevents that.
  WriteStaff();
  EnterGame();
  TotalSpendingCalculator::instance->departments = TellerDepartment();
  StepUntilStarted();
  EXPECT_EQ(CurrentPlayer()->playerCash, 5600);
  EXPECT_EQ(CurrentPlayer()->playerRewardGivenState, 1);
  EXPECT_FALSE(RefundPanelShown());
  EXPECT_TRUE(OldFileThere("EmployeesData")) << "not read again";
}

}  // namespace
