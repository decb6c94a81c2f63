// The vault round trip: the scenario script carries a tray of four stacks from counter 1 to the
// first safe, moves a briefcase from the first locker to the sixth, goes home and plays again;
// the restarted scene and the vault record both hold every stack, tray and briefcase where the
// script left them.
#include <gtest/gtest.h>

#include "bank/bank_brief_case.h"
#include "bank/bank_locker_manager.h"
#include "bank/bank_lockers.h"
#include "bank/bank_safe.h"
#include "bank/money_box.h"
#include "core/serialization_manager.h"
#include "engine/core/script_runner.h"
#include "support/game_scene_test.h"
#include "ui/ui_controller.h"

using namespace game;

namespace {

const std::string kScript = std::string(LARKFIELD_SOURCE_DIR) + "/tests/scenarios/vault_round_trip.script";

class VaultRoundTripScenario : public testing_support::GameSceneTest {
 protected:
  // Four stacks in counter 1's tray and a briefcase in the first locker, as earlier play left them.
  static void SeedVault() {
    BankLockerManager::LockerSavableData record;
    MoneyBoxData tray{1, {}};
    for (int i = 0; i < 4; ++i) {
      MoneyBoxPlacedItemData slot;
      slot.trayIndex = i;
      slot.isOccupied = true;
      slot.scale = MoneyBox::StackScale();
      tray.placedItems.push_back(slot);
    }
    record.savedMoneyBoxes = {tray};
    BankLockerData locker;
    locker.lockerIndex = 0;
    locker.isOccupied = true;
    locker.rotation = {1, 0, 0, 0};
    locker.scale = {1, 1, 1};
    record.bankLockerData = {locker};
    ASSERT_TRUE(SerializationManager::Save(record, BankLockerManager::LockerSavableData::kKey));
  }
  static int Stacks(const BankSafe& safe) {
    int n = 0;
    for (size_t i = 0; i < safe.safePoints.size(); ++i) n += safe.NoteStackAt(static_cast<int>(i)) != nullptr;
    return n;
  }
};

TEST_F(VaultRoundTripScenario, TheTrayIsEmptiedIntoTheSafeAndTheBriefcaseMovesAndBothSurviveAHomeAndPlay) {
  SeedFinishedTutorial();
  SeedVault();
  BootMenu();
  engine::ScriptRunner script;
  ASSERT_TRUE(script.ParseFile(kScript)) << script.error();
  engine::ScriptRunner::Status status;
  while ((status = script.Tick(engine())) == engine::ScriptRunner::Status::Running) Step();
  ASSERT_NE(status, engine::ScriptRunner::Status::Failed) << script.error();

  BankLockerManager& vault = *BankLockerManager::instance;
  const BankSafe& safe = *vault.bankSafes[0]->GetComponent<BankSafe>();
  EXPECT_EQ(Stacks(safe), 4) << "every stack of the tray is in the safe";
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(safe.safePoints[i].isOccupied) << "filled in list order: " << i;
  const MoneyBox& tray = *vault.moneyBox[1]->GetComponent<MoneyBox>();
  EXPECT_TRUE(tray.CheckBoxEmpty());
  const BankLockers& lockers = *BankLockers::Instance;
  EXPECT_FALSE(lockers.IsLockerOccupied(0));
  ASSERT_TRUE(lockers.IsLockerOccupied(5));
  EXPECT_NE(lockers.lockers[5].placementPoint->GetComponentInChildren<BankBriefCase>(), nullptr);
  EXPECT_EQ(lockers.GetOccupiedLockerCount(), 1) << "one briefcase, not two";

  RecordPath(BankLockerManager::LockerSavableData::kKey);
  auto saved = SerializationManager::LoadFile<BankLockerManager::LockerSavableData>(BankLockerManager::LockerSavableData::kKey);
  ASSERT_TRUE(saved);
  int savedStacks = 0;
  for (const auto& slot : saved->bankSafeData.at(0).placedItems) savedStacks += slot.isOccupied;
  EXPECT_EQ(savedStacks, 4);
  for (const auto& slot : saved->savedMoneyBoxes.at(1).placedItems) EXPECT_FALSE(slot.isOccupied);
  EXPECT_TRUE(saved->bankLockerData.at(5).isOccupied);
  EXPECT_FALSE(saved->bankLockerData.at(0).isOccupied);
}

}  // namespace
