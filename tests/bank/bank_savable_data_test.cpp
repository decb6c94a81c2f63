// The bank's saved record: a new record's defaults and a round trip through the save store (its
// names are pinned with every other record's in tests/core/saved_records_test.cpp).
#include <gtest/gtest.h>

#include "bank/bank_manager.h"
#include "core/serialization_manager.h"
#include "support/engine_test.h"

using game::BankManager;
using game::SerializationManager;

namespace {

// Builds bank records with New, checks the defaults it gives, then changes one, saves it and loads
// it back under the same key, comparing fields that were set with fields that were left alone.
class BankRecordTest : public testing_support::EngineTest {};

TEST_F(BankRecordTest, ANewRecordHasOneUnpaintedEntryPerTileAndTheDefaults) {
  // Two different counts are passed, the first for floor tiles and the second for wall tiles, so
  // swapping them would fail both list checks.
  const auto record = BankManager::BankSavableData::New(98, 48);
  EXPECT_EQ(record.floorTilesTextureIds, std::vector<int>(98, -1));
  EXPECT_EQ(record.wallTilesTextureIds, std::vector<int>(48, -1));
  EXPECT_EQ(record.accountOpenFee, 15);
  EXPECT_FALSE(record.isBankPurchased);
  EXPECT_TRUE(record.activeCountersIndex.empty());
}

TEST_F(BankRecordTest, ARecordRoundTrips) {
  BankManager::BankSavableData record = BankManager::BankSavableData::New(3, 2);
  // Only three flags are raised; the others must come back false, which shows a flag stored under
  // another one's name.
  record.isBankPurchased = record.isDoorOpen = record.CounterReadyForTeller = true;
  record.mopTrashCounter = 8;
  record.dustBinTrashCounter = 10;
  record.OpenAccCustomerServed = 11;
  record.TotalCustomerServed = 19;
  record.accountOpenFee = 7;
  // Deliberately out of order, since the load has to keep the sequence as well as the values.
  record.activeCountersIndex = {0, 2, 1};
  record.floorTilesTextureIds = {4, -1, 2};
  ASSERT_TRUE(SerializationManager::Save(record, BankManager::BankSavableData::kKey));

  auto loaded = SerializationManager::LoadFile<BankManager::BankSavableData>(BankManager::BankSavableData::kKey);
  // Every check below dereferences the result, so a failed load has to end the test here.
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(loaded->isBankPurchased && loaded->isDoorOpen && loaded->CounterReadyForTeller);
  EXPECT_FALSE(loaded->openStatus || loaded->isBankReady || loaded->CounterReadyForOpOfficer);
  EXPECT_EQ(loaded->mopTrashCounter, 8);
  EXPECT_EQ(loaded->dustBinTrashCounter, 10);
  EXPECT_EQ(loaded->OpenAccCustomerServed, 11);
  EXPECT_EQ(loaded->TotalCustomerServed, 19);
  EXPECT_EQ(loaded->accountOpenFee, 7);
  EXPECT_EQ(loaded->activeCountersIndex, (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(loaded->floorTilesTextureIds, (std::vector<int>{4, -1, 2}));
  // Never assigned above, so these are the two -1 entries that New(3, 2) made.
  EXPECT_EQ(loaded->wallTilesTextureIds, (std::vector<int>{-1, -1}));
}

}  // namespace
