// The vault in the real game scene: cash trays carried to the safes and back, tray to tray, cut-off
// transfers, lockers and briefcases, and what the vault record restores after a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "bank/bank_brief_case.h"
#include "bank/bank_customer.h"
#include "bank/bank_locker_manager.h"
#include "bank/bank_locker_point.h"
#include "bank/bank_lockers.h"
#include "bank/bank_safe.h"
#include "bank/money_box.h"
#include "core/game_controller.h"
#include "core/game_manager.h"
#include "core/item_data.h"
#include "core/player_data.h"
#include "core/player_data_manager.h"
#include "ui/ui_controller.h"
#include "core/serialization_manager.h"
#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "premises/door_open.h"
#include "support/bank_scene_test.h"
#include "support/screen_ui.h"

using namespace game;

namespace {

using VaultRecord = BankLockerManager::LockerSavableData;

// Fixture for the tests that play in the full scene. The accessors look the singletons up on each
// call, so a test can ask again after Restart, when a reference taken before it belongs to the
// scene that is gone. The helpers prepare slots directly and then drive the game by taps and frame
// steps, so results are read from three places: slot objects, occupied flags and the saved record.
class VaultTest : public testing_support::BankSceneTest {
 protected:
  // The tutorial record has to be written before the game starts, as the scene loads from what is
  // on disk. Tests that must put a vault record in place first do these steps themselves and stop
  // at the menu in between.
  void Start() {
    SeedFinishedTutorial();
    StartGame();
  }
  BankLockerManager& Vault() { return *BankLockerManager::instance; }
  // The entry and its component are dereferenced without a check, so the index must name a tray
  // that exists; a test in doubt asserts the list's size and the entry first.
  MoneyBox& Tray(int i) { return *Vault().moneyBox[i]->GetComponent<MoneyBox>(); }
  BankSafe& Safe(int i) { return *Vault().bankSafes[i]->GetComponent<BankSafe>(); }
  BankLockers& Lockers() { return *BankLockers::Instance; }
  engine::GameObject* Held() { return GameController::instance->currentPicketItem.get(); }

  // The stack becomes a child of the slot's point, which is where NoteStackAt finds it. The slot's
  // isOccupied flag is left alone, so a caller wanting a proper filled slot has to set it too.
  static engine::GameObject* PutStack(engine::GameObject* point) {
    engine::GameObject* stack = engine::Instantiate("note_stack", &point->transform());
    stack->transform().localScale = MoneyBox::StackScale();
    return stack;
  }
  // A filled slot is two facts, a stack under the point and a raised flag, and both are set here.
  // No transfer runs and no save is asked for, and a slot already taken is not noticed: filling it
  // twice would leave two stacks on one point.
  static void Fill(MoneyBox& tray, std::initializer_list<int> slots) {
    for (int i : slots) {
      PutStack(tray.trayPlacers[i].placerPoint.get());
      tray.trayPlacers[i].isOccupied = true;
    }
  }
  static void Fill(BankSafe& safe, std::initializer_list<int> slots) {
    for (int i : slots) {
      PutStack(safe.safePoints[i].point.get());
      safe.safePoints[i].isOccupied = true;
    }
  }
  // The tray or briefcase picked up with empty hands, and the crosshair's pause over.
  void PickUp(const std::string& name) {
    // Tap answers with an empty string when the tap went through, otherwise with text that the
    // failure prints. A failed ASSERT in a helper leaves only the helper, so the calling test
    // still runs on.
    ASSERT_EQ(Tap(name), "");
    StepSeconds(1.6);
    ASSERT_NE(Held(), nullptr) << name;
  }
  void TransferAt(BankSafe& safe, const std::string& name) {
    ASSERT_EQ(Tap(name), "");
    // The safe clears its flag when the transfer ends, whether stacks moved or not, so this also
    // serves for taps that have nothing to move. The limit of 600 keeps a flag that is stuck from
    // hanging the run.
    ASSERT_TRUE(StepUntil([&] { return !safe.isTransferring; }, 600));
  }
  // Reads the record back from disk instead of looking at the vault's copy in memory, so the
  // checks see what a restart would load. The result is empty when no record could be loaded,
  // hence the assertion before each use.
  std::optional<VaultRecord> Saved() {
    RecordPath(BankLockerManager::LockerSavableData::kKey);
    return SerializationManager::LoadFile<VaultRecord>(BankLockerManager::LockerSavableData::kKey);
  }
  // Every note stack in the vault's trays and safes, and whether any slot is taken but empty.
  int StacksInVault(bool* takenButEmpty = nullptr) {
    // Slots with a stack are counted, not stacks, so two stacks in one slot would count once and a
    // stack that is under no slot does not count. The out flag is only ever raised here, so the
    // caller must start it at false.
    int n = 0;
    for (size_t t = 0; t < Vault().moneyBox.size(); ++t)
      for (int i = 0; i < Tray(static_cast<int>(t)).SlotCount(); ++i) {
        const bool has = Tray(static_cast<int>(t)).NoteStackAt(i) != nullptr;
        n += has;
        if (takenButEmpty && Tray(static_cast<int>(t)).trayPlacers[i].isOccupied && !has) *takenButEmpty = true;
      }
    for (size_t s = 0; s < Vault().bankSafes.size(); ++s)
      for (size_t i = 0; i < Safe(static_cast<int>(s)).safePoints.size(); ++i) {
        const bool has = Safe(static_cast<int>(s)).NoteStackAt(static_cast<int>(i)) != nullptr;
        n += has;
        if (takenButEmpty && Safe(static_cast<int>(s)).safePoints[i].isOccupied && !has) *takenButEmpty = true;
      }
    return n;
  }
  // Builds a new engine on the same data without asking for a save or seeding anything, so the
  // scene that comes up rests on what was already written.
  void Restart() {
    StartEngine(LARKFIELD_DATA_DIR);
    StartGame();
  }
};

// With slots 0 to 5 of the safe taken, only 6 and 7 are free. The tray's stack 3 goes to 6 and
// stack 2 to 7, and then the safe is full with tray slots 0 and 1 still loaded.
TEST_F(VaultTest, AFullTrayEmptiesFromItsHighestSlotIntoTheSafesFreeSlotsUntilTheSafeIsFull) {
  Start();
  BankSafe& safe = Safe(0);
  Fill(safe, {0, 1, 2, 3, 4, 5});
  MoneyBox& tray = Tray(1);
  Fill(tray, {0, 1, 2, 3});
  // The stacks are remembered by pointer, so the checks below prove that the same objects moved
  // and were not replaced by new ones.
  engine::GameObject* third = tray.NoteStackAt(3);
  engine::GameObject* second = tray.NoteStackAt(2);

  PickUp("CashTray_1");
  ASSERT_EQ(Held(), tray.gameObject());
  EXPECT_EQ(ProgressLine(), MoneyBox::kFullTrayProgress);
  safe.OnHoverItems();
  EXPECT_EQ(Hud().messages.hoverItemNameText.text, BankSafe::kPlaceHover);
  TransferAt(safe, "Safe_0");

  EXPECT_EQ(safe.NoteStackAt(6), third) << "the highest tray slot goes first, into the first free safe slot";
  EXPECT_EQ(safe.NoteStackAt(7), second);
  EXPECT_EQ(Message(), "Safe is full!");
  EXPECT_EQ(ProgressLine(), MoneyBox::kFullTrayProgress) << "stacks are left in the tray";
  EXPECT_NE(tray.NoteStackAt(0), nullptr);
  EXPECT_NE(tray.NoteStackAt(1), nullptr);
  EXPECT_FALSE(tray.trayPlacers[2].isOccupied || tray.trayPlacers[3].isOccupied);
  EXPECT_EQ(Held(), tray.gameObject()) << "the tray stays in the hand";
  EXPECT_TRUE(Record().CounterReadyForCashierOfficer) << "the first tray emptied opens the cashier officer's place";

  // The test never asks for a save, so finding the new state on disk shows that the transfer wrote
  // it by itself.
  auto saved = Saved();
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->bankSafeData.size(), 4u);
  const auto& slot7 = saved->bankSafeData[0].placedItems.at(7);
  EXPECT_TRUE(slot7.isOccupied);
  // The record holds the slot's position in the world, not relative to the safe, so it is compared
  // with the point's world position, within a small tolerance for rounding.
  EXPECT_LT(glm::distance(slot7.position, safe.safePoints[7].point->transform().position()), 1e-3f);
  const auto& trayRecord = saved->savedMoneyBoxes.at(1).placedItems;
  EXPECT_TRUE(trayRecord.at(1).isOccupied);
  EXPECT_FALSE(trayRecord.at(2).isOccupied);
}

// The safe is searched from its highest slot down while the tray fills from its lowest up: the
// stack in safe slot 4 lands in tray slot 0, and the one in slot 1 in tray slot 1.
TEST_F(VaultTest, AnEmptyTrayFillsFromTheSafesLastSlotFirst) {
  Start();
  BankSafe& safe = Safe(1);
  Fill(safe, {1, 4});
  engine::GameObject* fromFour = safe.NoteStackAt(4);
  engine::GameObject* fromOne = safe.NoteStackAt(1);
  MoneyBox& tray = Tray(2);

  PickUp("CashTray_2");
  safe.OnHoverItems();
  EXPECT_EQ(Hud().messages.hoverItemNameText.text, BankSafe::kPickHover);
  TransferAt(safe, "Safe_1");

  EXPECT_EQ(tray.NoteStackAt(0), fromFour);
  EXPECT_EQ(tray.NoteStackAt(1), fromOne);
  // A local position of exactly zero means the stack was made a child of the tray's point and set
  // to rest on it, not just moved near it.
  EXPECT_EQ(fromFour->transform().localPosition, engine::Vec3(0));
  EXPECT_EQ(fromFour->transform().localScale, MoneyBox::StackScale());
  EXPECT_FALSE(safe.CheckForMoneyInSafe());
  EXPECT_TRUE(tray.CheckMoneyInbox());

  // Emptied into another safe, the full-tray reminder goes with the stacks.
  Hud().counters.UpdateGameProgressText(true, MoneyBox::kFullTrayProgress);
  // The same tray is still in the hand and now holds two stacks, so the tap places instead of
  // picking. The reminder was put up by hand just before, which gives the last check something to
  // clear.
  TransferAt(Safe(2), "Safe_2");
  EXPECT_FALSE(Hud().counters.gameProgressContainer.shown);
}

// A safe's door hides the stacks of its taken slots as it starts shutting and shows them as it
// starts opening; a slot emptied by staff behind the shut door shows the stack put there later.
TEST_F(VaultTest, TheSafeDoorHidesTheStacksInsideWhenShutAndShowsThemWhenOpened) {
  Start();
  BankSafe& safe = Safe(0);
  Fill(safe, {0, 2});
  engine::GameObject* door = safe.transform()->Find("SafeDoor")->gameObject();
  // Being active in the hierarchy also depends on the parents, so a stack counts as hidden when
  // its slot's point is switched off, even if the stack itself was never touched.
  auto drawn = [&](int slot) {
    engine::GameObject* stack = safe.NoteStackAt(slot);
    return stack && stack->activeInHierarchy();
  };
  auto angle = [&] {
    const float y = door->transform().localEulerAngles().y;
    // Euler angles are read back between 0 and 360, so an open door at -100 degrees reads as 260;
    // taking off 360 gives -100 again, and a door near shut does not jump between 0 and 360.
    return y > 180 ? y - 360 : y;
  };
  ASSERT_TRUE(drawn(0) && drawn(2)) << "the safes stand open at the start";

  ASSERT_EQ(Tap("Safe_0/SafeDoor"), "");
  // Checked before the second of stepping below, so the stacks must go at the start of the swing
  // and not at its end.
  EXPECT_FALSE(drawn(0)) << "hidden as the door starts to shut";
  EXPECT_FALSE(drawn(2));
  EXPECT_TRUE(safe.safePoints[1].point->activeSelf()) << "a free slot is left as it is";
  StepSeconds(1);
  EXPECT_NEAR(angle(), 0, 0.5f) << "shut";

  // A teller fills a tray from the shut safe; the stacks show in the tray.
  safe.PickFromSafe(Tray(2).gameObject());
  // Both conditions are needed: an empty safe alone does not show that the second stack has
  // arrived. Safe slots 2 and 0 fill tray slots 0 and 1, so a stack in tray slot 1 means the last
  // one is in.
  ASSERT_TRUE(StepUntil([&] { return !safe.CheckForMoneyInSafe() && Tray(2).NoteStackAt(1); }, 600));
  EXPECT_TRUE(Tray(2).NoteStackAt(0)->activeInHierarchy());

  ASSERT_EQ(Tap("Safe_0/SafeDoor"), "");
  StepSeconds(1);
  EXPECT_NEAR(angle(), -100, 0.5f) << "open";
  // A cashier officer puts a stack into the slot emptied behind the shut door.
  Fill(Tray(1), {0});
  // Slot 0 was hidden while taken and then emptied behind the shut door. If its point stayed
  // switched off, the new stack would be there but could not be seen, which is what the drawn
  // check guards.
  safe.PlaceMoneyInSafe(Tray(1).gameObject());
  ASSERT_TRUE(StepUntil([&] { return safe.NoteStackAt(0) != nullptr; }, 600));
  EXPECT_TRUE(drawn(0)) << "not arriving unseen behind the open door";

  // With a cash tray in hand the open door, standing in the way, answers for its safe.
  Fill(Tray(3), {0});
  PickUp("CashTray_3");
  // Old hover text is cleared so that the check below cannot pass on a line left by an earlier
  // hover.
  Hud().messages.hoverItemNameText.text.clear();
  door->GetComponent<DoorOpen>()->OnHoverItems();
  EXPECT_EQ(Hud().messages.hoverItemNameText.text, BankSafe::kPlaceHover);
  TransferAt(safe, "Safe_0/SafeDoor");
  // The tap landed on the door, so a door that is still open shows that the tap was handed to the
  // safe and did not also swing it shut.
  EXPECT_TRUE(door->GetComponent<DoorOpen>()->isOpen);
  EXPECT_TRUE(Tray(3).CheckBoxEmpty()) << "the tray was emptied into the safe";
  // Slot 0 already holds the stack from tray 1, so the one from tray 3 goes to slot 1, the next
  // free slot.
  EXPECT_TRUE(drawn(1));
}

// Two transfers with nothing to move: first no stack on either side, then a stack with no free
// slot to go to. TransferAt returns only once the safe's flag is down, so a flag left up would
// fail here.
TEST_F(VaultTest, AnEmptyTrayAtAnEmptySafeAndAFullSafeEndAtOnceWithTheFlagCleared) {
  Start();
  PickUp("CashTray_3");
  TransferAt(Safe(2), "Safe_2");
  EXPECT_FALSE(Tray(3).CheckMoneyInbox());

  BankSafe& full = Safe(3);
  Fill(full, {0, 1, 2, 3, 4, 5, 6, 7});
  Fill(Tray(3), {0});
  TransferAt(full, "Safe_3");
  EXPECT_EQ(Message(), "Safe is full!");
  EXPECT_NE(Tray(3).NoteStackAt(0), nullptr) << "the stack stays in the tray";
}

TEST_F(VaultTest, TappingASafeWithoutATraySaysWhatItNeeds) {
  Start();
  ASSERT_EQ(Tap("Safe_0"), "");
  EXPECT_EQ(testing_support::DrawnText(engine(), *Hud().messages.instructionsText.label), BankSafe::kNeedTray);
  EXPECT_FALSE(Safe(0).isTransferring);
}

// Between two trays the flag sits on the tray that was tapped, the source, and not on the one in
// the hand. The source gives its highest slot first, so its stack 1 lands in slot 0 of the held
// tray.
TEST_F(VaultTest, TheHeldTrayPullsAnotherTraysStacksAndReleasesItsFlag) {
  Start();
  MoneyBox& source = Tray(1);
  Fill(source, {0, 1});
  engine::GameObject* top = source.NoteStackAt(1);
  PickUp("CashTray_2");
  ASSERT_EQ(Tap("CashTray_1"), "");
  EXPECT_TRUE(source.isTransferring);
  ASSERT_TRUE(StepUntil([&] { return !source.isTransferring; }, 600));
  EXPECT_EQ(Tray(2).NoteStackAt(0), top);
  EXPECT_NE(Tray(2).NoteStackAt(1), nullptr);
  EXPECT_TRUE(source.CheckBoxEmpty());
}

TEST_F(VaultTest, PuttingTheTrayDownMidTransferLandsTheStackInFlightAndFreesTheSafe) {
  Start();
  Fill(Tray(1), {0, 1, 2});
  PickUp("CashTray_1");
  ASSERT_EQ(Tap("Safe_0"), "");
  // Three frames are enough for the transfer to begin and too few for it to finish, so the tray is
  // put down while a stack is on its way.
  Step(3);
  ASSERT_TRUE(Safe(0).isTransferring);
  Tray(1).MoveTowardTargetPoint(&engine().Find("Counter_1")->transform());
  // No frame is stepped between putting the tray down and this check, so the cut-off has to be
  // settled within that call: the safe is free for the next transfer at once.
  EXPECT_FALSE(Safe(0).isTransferring);
  bool takenButEmpty = false;
  // One stack in the safe and two in the tray make three. A stack left hanging between them would
  // give two, and would show as a slot that is taken but empty.
  EXPECT_EQ(StacksInVault(&takenButEmpty), 3) << "no note lost or made";
  EXPECT_FALSE(takenButEmpty);
  EXPECT_NE(Safe(0).NoteStackAt(0), nullptr) << "the stack in flight landed in its safe slot";
  // A further second gives anything left of the cut-off transfer time to run, so a stack moved or
  // added late would show in the second count.
  StepSeconds(1);
  EXPECT_EQ(StacksInVault(), 3);
}

// A change the vault saves at once is written with every other record at that moment, as one
// set: a kill after it never finds the vault newer than the player's cash or the bank, and the
// save before it stays whole as the last good copy.
TEST_F(VaultTest, AStackPutIntoASafeSavesEveryRecordAsOneSet) {
  Start();
  Fill(Tray(1), {0});
  // This save is the baseline. Its player record is read as raw bytes, and the cash is changed
  // only afterwards, so old and new sets can be told apart.
  GameController::instance->SaveData(true);
  const std::string player = RecordPath(PlayerData::kKey);
  const auto before = engine::files::ReadAll(player);
  CurrentPlayer()->playerCash = 4321;  // changed since that save, as play does
  PickUp("CashTray_1");
  TransferAt(Safe(0), "Safe_0");
  Step(2);
  auto saved = Saved();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->bankSafeData[0].placedItems[0].isOccupied);
  const auto record = SerializationManager::LoadFile<PlayerData>(PlayerData::kKey);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->playerCash, 4321) << "the player record went with the vault's";
  // Comparing bytes shows that the copy still holds the cash from before it became 4321, so the
  // set saved by the transfer did not overwrite it.
  EXPECT_EQ(engine::files::ReadAll(SerializationManager::LastGoodFolder() + "/" + PlayerData::kKey + ".meta"), before)
      << "the save before it is the last good copy";
  EXPECT_TRUE(MissingOrUnreadableRecords().empty());
}

TEST_F(VaultTest, ASaveDuringAFlightRestoresTheStackWhereItWasGoingAfterAKill) {
  Start();
  Fill(Tray(1), {0});
  PickUp("CashTray_1");
  ASSERT_EQ(Tap("Safe_0"), "");
  Step(2);
  ASSERT_EQ(Safe(0).NoteStackAt(0), nullptr) << "still flying";
  // The safes and the trays are saved by separate calls, and the stack in flight concerns both
  // records, so both are written before the kill.
  Vault().SaveBankLockerData();
  Vault().SaveMoneyBoxes();
  const engine::Vec3 slot = Safe(0).safePoints[0].point->transform().position();
  auto saved = Saved();
  ASSERT_TRUE(saved);
  // A stack in flight is recorded at its destination and no longer at its source. Recorded at both
  // it would double after the restart, and at neither it would be lost.
  EXPECT_TRUE(saved->bankSafeData[0].placedItems[0].isOccupied);
  EXPECT_FALSE(saved->savedMoneyBoxes[1].placedItems[0].isOccupied);

  Restart();  // no save on the way out: the process was killed
  ASSERT_NE(Safe(0).NoteStackAt(0), nullptr);
  EXPECT_LT(glm::distance(Safe(0).NoteStackAt(0)->transform().position(), slot), 1e-3f);
  EXPECT_EQ(StacksInVault(), 1);
}

TEST_F(VaultTest, StacksTraysAndBriefcasesComeBackWhereTheSaveLeftThem) {
  Start();
  Fill(Safe(2), {0, 3});
  Fill(Tray(1), {1});
  engine::GameObject* briefCase = engine::Instantiate("brief_case", {17, 1, -3}, {1, 0, 0, 0});
  Vault().PlaceBriefCase(briefCase, 7);
  // Time for the briefcase to slide into the locker before the game is left.
  StepSeconds(0.6);
  ASSERT_TRUE(Lockers().IsLockerOccupied(7));
  // Goes out through the Home button and back in within the same engine, unlike Restart, so the
  // scene is loaded a second time in one run.
  Run("press Home\nwait 3\n");
  EnterGame();
  StepUntilStarted();

  EXPECT_NE(Safe(2).NoteStackAt(0), nullptr);
  EXPECT_NE(Safe(2).NoteStackAt(3), nullptr);
  EXPECT_TRUE(Safe(2).safePoints[3].isOccupied);
  EXPECT_TRUE(Tray(1).trayPlacers[1].isOccupied);
  // Two stacks in safe 2 and one in tray 1. A restore that ran twice into the same slots would not
  // raise this count, as it counts slots; for the briefcase, the child count below does catch it.
  EXPECT_EQ(StacksInVault(), 3) << "nothing doubled";
  EXPECT_TRUE(Lockers().IsLockerOccupied(7));
  const engine::GameObject* point = Lockers().lockers[7].placementPoint.get();
  ASSERT_EQ(point->transform().childCount(), 1);
  EXPECT_NE(point->transform().GetChild(0)->gameObject()->GetComponent<BankBriefCase>(), nullptr);
  EXPECT_FALSE(Lockers().lockers[7].lockerScript->myCollider->enabled()) << "takes no taps while filled";
}

TEST_F(VaultTest, ADamagedVaultFileGivesAFreshRecordAndIsKeptAside) {
  SeedFinishedTutorial();
  BootMenu();
  // The file is spoiled after the menu is up and before the game is entered, which is when the
  // vault reads its record.
  data_.Write("Larkfield/_BankLockerData.meta", "not a record");
  EnterGame();
  StepUntilStarted();
  EXPECT_EQ(StacksInVault(), 0);
  EXPECT_FALSE(Lockers().IsLockerOccupied(0));
  // Setting the damaged file aside is checked only after a save, as the save is what would
  // otherwise write over it.
  Vault().SaveLockerStates();
  RecordPath(BankLockerManager::LockerSavableData::kKey);
  bool keptAside = false;
  // The search goes by parts of the name, the record's key and the word damaged, so it does not
  // depend on the exact ending.
  for (const auto& entry : std::filesystem::directory_iterator(data_.path() + "/Larkfield"))
    keptAside |= entry.path().filename().string().find(BankLockerManager::LockerSavableData::kKey) != std::string::npos &&
                 entry.path().string().find("damaged") != std::string::npos;
  EXPECT_TRUE(keptAside);
  EXPECT_TRUE(Saved());
}

// Records an older or damaged file could hold: the vault record without some of its lists, and
// safe and tray entries without their slot lists.
struct SafeWithoutSlots {
  // Carries the class name of the real record type, so the loader takes the file for that type and
  // finds the slot list absent rather than empty.
  static constexpr const char* kClassName = "BankSafeData";
  int safeIndex = 0;
  template <class V>
  void Describe(V& v) {
    v("safeIndex", safeIndex);
  }
};
struct TrayWithoutSlots {
  static constexpr const char* kClassName = "MoneyBoxData";
  int moneyBoxIndex = 0;
  template <class V>
  void Describe(V& v) {
    v("moneyBoxIndex", moneyBoxIndex);
  }
};
// Describes no fields at all, so the saved file names the right class and holds nothing else.
struct VaultRecordWithoutLists {
  static constexpr const char* kClassName = "BankLockerManager+LockerSavableData";
  template <class V>
  void Describe(V&) {}
};
// Has two of the vault's four lists, and those with entries that lack their slots. It names safes
// 0 and 1 and tray 1, fewer than the scene has, so list sizes in a later save cannot simply be
// copied from it.
struct VaultRecordWithoutSlots {
  static constexpr const char* kClassName = "BankLockerManager+LockerSavableData";
  std::vector<SafeWithoutSlots> bankSafeData{{0}, {1}};
  std::vector<TrayWithoutSlots> savedMoneyBoxes{{1}};
  template <class V>
  void Describe(V& v) {
    v("bankSafeData", bankSafeData);
    v("savedMoneyBoxes", savedMoneyBoxes);
  }
};

TEST_F(VaultTest, MissingListsReadAsEmptyAndTheNextSaveWritesAllFourFromTheScene) {
  for (bool nested : {false, true}) {
    SCOPED_TRACE(nested ? "safe and tray entries without their slots" : "a record without its four lists");
    // Each round begins with a new engine and a newly seeded start, so the second shape is not
    // read on top of what the first round saved.
    StartEngine(LARKFIELD_DATA_DIR);
    SeedFinishedTutorial();
    BootMenu();
    if (nested) ASSERT_TRUE(SerializationManager::Save(VaultRecordWithoutSlots{}, BankLockerManager::LockerSavableData::kKey));
    else ASSERT_TRUE(SerializationManager::Save(VaultRecordWithoutLists{}, BankLockerManager::LockerSavableData::kKey));
    EnterGame();
    StepUntilStarted();
    ASSERT_TRUE(Vault().lockerSaveableData);
    const VaultRecord& loaded = *Vault().lockerSaveableData;
    EXPECT_TRUE(loaded.savedCardMachines.empty());
    EXPECT_TRUE(loaded.bankLockerData.empty());
    for (const BankSafeData& safe : loaded.bankSafeData) EXPECT_TRUE(safe.placedItems.empty());
    for (const MoneyBoxData& tray : loaded.savedMoneyBoxes) EXPECT_TRUE(tray.placedItems.empty());
    EXPECT_EQ(StacksInVault(), 0);
    EXPECT_EQ(Lockers().GetOccupiedLockerCount(), 0);

    // The vault works on: a stack moved now is saved with every list whole.
    Fill(Tray(1), {0});
    PickUp("CashTray_1");
    TransferAt(Safe(0), "Safe_0");
    // The transfer has already saved by itself; this asks for a full save so that all the lists
    // can be checked, the lockers among them.
    GameController::instance->SaveData(true);
    auto saved = Saved();
    ASSERT_TRUE(saved);
    // The sizes are compared with the scene and not with the file that was loaded, which named two
    // safes at most.
    EXPECT_EQ(saved->bankSafeData.size(), Vault().bankSafes.size());
    EXPECT_EQ(saved->savedMoneyBoxes.size(), Vault().moneyBox.size());
    EXPECT_EQ(saved->bankLockerData.size(), Lockers().lockers.size());
    EXPECT_TRUE(saved->bankSafeData.at(0).placedItems.at(0).isOccupied);
  }
}

// Bad entries are each logged and the good ones restored; an entry of a slot list whose index is
// broken still fills its own place in the list, and one whose pose is not a number rests in its
// slot. The file as it was is kept aside, numbered, before the next save replaces it.
TEST_F(VaultTest, BadEntriesAreLoggedTheRestRestoredAndTheFileKeptAside) {
  SeedFinishedTutorial();
  BootMenu();
  VaultRecord record;
  auto slot = [](int index, bool occupied, engine::Vec3 position) {
    SafePlacedItemData s;
    s.safePointIndex = index;
    s.isOccupied = occupied;
    s.position = position;
    s.rotation = {1, 0, 0, 0};
    s.scale = {1, 1, 1};
    return s;
  };
  // Place 1 names slot 99, so it stands for slot 1; place 2 names -1, but slot 2 is taken by place 0.
  BankSafeData good{0, {slot(2, true, {-6, 1, 19}), slot(99, true, {0, 0, 0}), slot(-1, true, {0, 0, 0}),
                        slot(3, true, {NAN, 0, 0})}};
  // A safe entry with a bad index is not read by its place, unlike a slot entry: this one stands
  // at place 1, yet safe 1 must stay empty. The huge number also shows that no list is sized by
  // the index found in the file.
  BankSafeData beyond{1000000000, {slot(0, true, {0, 0, 0})}};
  BankSafeData negative{-1, {slot(0, true, {0, 0, 0})}};
  record.bankSafeData = {good, beyond, negative};
  MoneyBoxPlacedItemData traySlot;
  traySlot.trayIndex = 1;
  traySlot.isOccupied = true;
  traySlot.scale = MoneyBox::StackScale();
  // Stands at place 1 and names slot 40, so it would be read as slot 1, but the entry before it
  // already holds that slot and this one is left out.
  MoneyBoxPlacedItemData badTraySlot = traySlot;
  badTraySlot.trayIndex = 40;
  MoneyBoxPlacedItemData nanScale = traySlot;
  nanScale.trayIndex = 2;
  nanScale.scale = {NAN, 1, 1};
  // The second entry names tray -3, so its good slot entry has no tray to go to and is left out
  // with it.
  record.savedMoneyBoxes = {MoneyBoxData{1, {traySlot, badTraySlot, nanScale}}, MoneyBoxData{-3, {traySlot}}};
  BankLockerData locker;
  locker.lockerIndex = 50;
  locker.isOccupied = true;
  record.bankLockerData = {locker};
  ASSERT_TRUE(SerializationManager::Save(record, BankLockerManager::LockerSavableData::kKey));
  const std::string path = RecordPath(BankLockerManager::LockerSavableData::kKey);
  const auto written = engine::files::ReadAll(path);
  // A copy from an earlier incident already has the plain name, so the new copy has to take the
  // next number and leave this one as it was.
  std::ofstream(path + ".damaged") << "an earlier incident";
  // Capturing starts before the game is entered, because the lines checked below are logged while
  // the record is being restored.
  engine::LogCapture log;
  EnterGame();
  StepUntilStarted();

  EXPECT_NE(Safe(0).NoteStackAt(2), nullptr);
  ASSERT_NE(Safe(0).NoteStackAt(1), nullptr) << "slot 99 at place 1 is slot 1";
  EXPECT_LT(glm::distance(Safe(0).NoteStackAt(1)->transform().position(),
                          Safe(0).safePoints[1].point->transform().position()), 1e-3f)
      << "at the slot's rest, not the pose of an entry that named another slot";
  ASSERT_NE(Safe(0).NoteStackAt(3), nullptr) << "a pose that is not a number rests in its slot";
  EXPECT_TRUE(Safe(0).safePoints[3].isOccupied);
  EXPECT_EQ(Safe(1).NoteStackAt(0), nullptr) << "an entry naming no safe stands for none";
  EXPECT_TRUE(Tray(1).trayPlacers[1].isOccupied);
  EXPECT_TRUE(Tray(1).trayPlacers[2].isOccupied);
  ASSERT_NE(Tray(1).NoteStackAt(2), nullptr);
  EXPECT_EQ(Tray(1).NoteStackAt(2)->transform().localScale, MoneyBox::StackScale());
  // Safe 0 has slots 1, 2 and 3, and tray 1 has slots 1 and 2, which makes five. More would mean
  // that an entry meant to be left out got in, fewer that a good one was lost with the bad.
  EXPECT_EQ(StacksInVault(), 5);
  EXPECT_TRUE(Lockers().IsLockerOccupied(0)) << "locker 50 at place 0 is locker 0";
  EXPECT_EQ(Lockers().GetOccupiedLockerCount(), 1);
  // The first number in each line is the entry's place in its list and the second the index it
  // names, so entry 1 naming slot 99 is the one read as slot 1.
  for (const char* line : {"safe entry 1 names safe 1000000000, which does not exist; left out",
                           "safe entry 2 names safe -1, which does not exist; left out",
                           "safe slot entry 1 names safe slot 99, which does not exist; read as safe slot 1",
                           "safe slot entry 2 names safe slot -1, which does not exist; left out",
                           "safe 0 slot 3 has a pose that is not a number", "tray 1 slot 2 has a pose that is not a number",
                           "tray slot entry 1 names tray slot 40", "tray entry 1 names tray -3",
                           "locker entry 0 names locker 50, which does not exist; read as locker 0"})
    EXPECT_TRUE(log.Contains(line)) << line;

  Vault().SaveBankLockerData();
  auto saved = Saved();
  ASSERT_TRUE(saved);
  // The file held three safe entries, two of them bad; the new record has one for each of the
  // scene's four safes.
  ASSERT_EQ(saved->bankSafeData.size(), 4u) << "the extra safes are dropped";
  EXPECT_EQ(saved->bankSafeData[0].placedItems.size(), Safe(0).safePoints.size());
  EXPECT_EQ(engine::files::ReadAll(path + ".damaged-2"), written) << "the file as it was, beside the earlier copy";
  EXPECT_EQ(engine::files::ReadAll(path + ".damaged"), "an earlier incident");
}

TEST_F(VaultTest, ACashTrayBoughtFromTheCatalogJoinsTheVaultAndKeepsItsStacksAcrossRestarts) {
  Start();
  const ItemData* item = GameManager::instance->GetItem(CategoryName::Bank, 7, 0);
  ASSERT_NE(item, nullptr);
  UIController::instance->OnPurchaseItem(*item);
  engine::GameObject* held = Held();
  ASSERT_NE(held, nullptr);
  MoneyBox& bought = *held->GetComponent<MoneyBox>();
  // The scene has six trays of its own, at places 0 to 5, so the bought one stands at 6. That
  // place is also its saved id, which is how its stacks find it again after a restart.
  const int authored = 6;
  ASSERT_EQ(Vault().moneyBox.size(), authored + 1u) << "the bought tray joins after the counters' trays";
  EXPECT_EQ(Vault().moneyBox[authored].get(), held);
  EXPECT_EQ(bought.itemsSavingProps->itemUniqueId, authored) << "its record keeps the id";

  Fill(Safe(0), {1, 4});
  // The bought tray is in the hand and empty, so the tap fills it: safe slot 4 goes to tray slot 0
  // and slot 1 to tray slot 1.
  TransferAt(Safe(0), "Safe_0");
  ASSERT_NE(bought.NoteStackAt(0), nullptr);
  ASSERT_NE(bought.NoteStackAt(1), nullptr);
  auto saved = Saved();
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->savedMoneyBoxes.size(), authored + 1u);
  EXPECT_EQ(saved->savedMoneyBoxes.back().moneyBoxIndex, authored);

  // Killed without a save on the way out: the bought items were saved when the tray joined.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Restart();
    ASSERT_EQ(Vault().moneyBox.size(), authored + 1u);
    ASSERT_TRUE(Vault().moneyBox[authored]);
    MoneyBox& again = Tray(authored);
    EXPECT_EQ(again.itemsSavingProps->itemUniqueId, authored);
    EXPECT_TRUE(again.trayPlacers[0].isOccupied && again.trayPlacers[1].isOccupied);
    EXPECT_NE(again.NoteStackAt(0), nullptr);
    EXPECT_NE(again.NoteStackAt(1), nullptr);
    EXPECT_EQ(StacksInVault(), 2) << "nothing doubled";
    Run("press Home\nwait 3\n");
    EnterGame();
    StepUntilStarted();
    EXPECT_EQ(StacksInVault(), 2);
  }
}

TEST_F(VaultTest, ABriefcaseSlidesIntoAFreeLockerAndTakingItOutFreesTheLockerNextFrame) {
  Start();
  BankLockers& lockers = Lockers();
  ASSERT_EQ(lockers.lockers.size(), 12u);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(lockers.lockers[i].lockerScript->gameObject()->name, "Locker_" + std::string(i < 10 ? "0" : "") + std::to_string(i));

  EXPECT_EQ(Tap("Locker_03"), "");
  EXPECT_EQ(Message(), BankLockerPoint::kNoItem);
  PickUp("CashTray_1");
  EXPECT_EQ(Tap("Locker_03"), "");
  EXPECT_EQ(Message(), BankLockerPoint::kNotBriefcase);
  // Putting the tray down on the counter empties the hand, which the briefcase pick-up below
  // needs.
  Tray(1).MoveTowardTargetPoint(&engine().Find("Counter_1")->transform());

  engine::Instantiate("brief_case", {17, 1, -3}, {1, 0, 0, 0});
  PickUp("BriefCase");
  EXPECT_EQ(Tap("Locker_03"), "");
  // The locker is marked before the briefcase has arrived, so nobody else can be given it during
  // the slide.
  EXPECT_TRUE(lockers.IsLockerOccupied(3)) << "taken as soon as the slide starts";
  StepSeconds(0.5);
  engine::GameObject* point = lockers.lockers[3].placementPoint.get();
  ASSERT_EQ(point->transform().childCount(), 1);
  EXPECT_EQ(Held(), nullptr) << "the hand is empty";
  EXPECT_FALSE(lockers.lockers[3].lockerScript->myCollider->enabled());
  auto saved = Saved();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->bankLockerData.at(3).isOccupied);
  EXPECT_EQ(saved->bankLockerData.at(3).scale, engine::Vec3(1));

  EXPECT_EQ(Tap("Locker_03"), "");
  EXPECT_EQ(Message(), BankLockerPoint::kOccupied);

  PickUp("BriefCase");
  // The locker notices that its briefcase is gone on the next frame, not in the pick-up itself, so
  // a frame has to pass before the flag and the collider are checked.
  Step();
  EXPECT_FALSE(lockers.IsLockerOccupied(3));
  EXPECT_TRUE(lockers.lockers[3].lockerScript->myCollider->enabled());
  saved = Saved();
  ASSERT_TRUE(saved);
  EXPECT_FALSE(saved->bankLockerData.at(3).isOccupied);
}

TEST_F(VaultTest, ABriefcaseAtTheCounterIsPickedUpOnlyOnceEverySlotIsFilledAndItsLidCloses) {
  Start();
  // Being under a point of this name is what makes the briefcase one at the counter, which must be
  // filled first. Those in the other tests have no such parent and are picked up while empty.
  engine::GameObject* spawnPoint = engine().CreateObject(BankBriefCase::kSpawnPointName, nullptr);
  spawnPoint->transform().SetPosition({2, 1.1f, 6});
  engine::GameObject* object = engine::Instantiate("brief_case", &spawnPoint->transform());
  BankBriefCase& briefCase = *object->GetComponent<BankBriefCase>();
  briefCase.openDoor(60, 2);
  StepSeconds(2.1);
  // The lid was asked to turn by 60 over 2 seconds and goes the negative way; -60 reads back as
  // 300.
  EXPECT_NEAR(briefCase.briefCaseDoor->transform().localEulerAngles().x, 300, 0.5f) << "turned to -60";

  EXPECT_EQ(Tap("BriefCase"), "");
  EXPECT_EQ(Message(), BankBriefCase::kFillFirst);
  EXPECT_EQ(Held(), nullptr);
  // Each successful call both finds a slot and marks it taken, so the loop counts the slots and in
  // doing so fills the briefcase for the pick-up that follows.
  int slots = 0;
  while (briefCase.GetAvailablePointAndMarkOccupied()) ++slots;
  EXPECT_EQ(slots, static_cast<int>(BankCustomer::kLockerItemCount)) << "a slot for each valuable a visitor brings";
  PickUp("BriefCase");
  EXPECT_EQ(Held(), object);
  StepSeconds(1.5);
  EXPECT_NEAR(briefCase.briefCaseDoor->transform().localEulerAngles().x, 0, 0.5f) << "the lid closed on pick-up";

  briefCase.placingPoints.clear();
  EXPECT_TRUE(briefCase.CheckBriefCaseStatus()) << "a briefcase without slots is full at once";
}

TEST_F(VaultTest, AWithdrawalEmptiesTheFirstFilledLockerThatHoldsABriefcase) {
  Start();
  BankLockers& lockers = Lockers();
  // Filled, and holding something that is not a briefcase.
  lockers.lockers[2].isOccupied = true;
  // Locker 2 comes before locker 4 and is marked filled, so a search that went by the flag alone
  // would stop here and take the parcel.
  engine().CreateObject("Parcel", &lockers.lockers[2].placementPoint->transform());
  Vault().PlaceBriefCase(engine::Instantiate("brief_case", {17, 1, -3}, {1, 0, 0, 0}), 4);
  StepSeconds(0.6);
  engine::GameObject* briefCase = lockers.lockers[4].placementPoint->transform().GetChild(0)->gameObject();
  // A Ref turns empty when its object is destroyed, so it can be tested afterwards; the plain
  // pointer beside it would dangle.
  engine::Ref<engine::GameObject> watch(briefCase);

  // Asking for the point also carries out the withdrawal: the locker is freed within the call and
  // its briefcase is gone after the next frame. Each call takes out another briefcase, so it must
  // not be used just to look.
  EXPECT_EQ(Vault().GetLockerPoint(), &lockers.lockers[4].placementPoint->transform());
  EXPECT_FALSE(lockers.IsLockerOccupied(4));
  Step();
  EXPECT_FALSE(watch) << "its briefcase is destroyed";
  // With locker 4 empty only the parcel's locker is left filled, and that one is passed over, so
  // there is nothing to give.
  EXPECT_EQ(Vault().GetLockerPoint(), nullptr);
  EXPECT_TRUE(lockers.IsLockerOccupied(2)) << "a locker without a briefcase stays filled";
}

TEST_F(VaultTest, StaffSentToALockerThePlayerFilledMeanwhileUseTheNextFreeOne) {
  Start();
  BankLockers& lockers = Lockers();
  const int sent = Vault().GetAvailableLockerPoint().second;
  ASSERT_EQ(sent, 0);
  Vault().PlaceBriefCase(engine::Instantiate("brief_case", {17, 1, -3}, {1, 0, 0, 0}), sent);
  // No frame passes between the two calls. The first marks locker 0 as taken at once, so the
  // second, sent to the same locker, has to move on to locker 1.
  Vault().PlaceBriefCase(engine::Instantiate("brief_case", {17, 1, -2}, {1, 0, 0, 0}), sent);
  StepSeconds(0.6);
  EXPECT_EQ(lockers.lockers[0].placementPoint->transform().childCount(), 1);
  EXPECT_EQ(lockers.lockers[1].placementPoint->transform().childCount(), 1);
  EXPECT_EQ(Vault().GetOccupiedLockersCount(), 2);
}

// Runs on the bare engine without the game scene, so each test builds just the objects it needs.
class MoneyBoxSlots : public testing_support::EngineTest {};

TEST_F(MoneyBoxSlots, LockersTakeTheirAuthoredPlaceInTheRegistryWhicheverRegistersFirst) {
  engine().CreateObject("Registry", nullptr)->AddComponent<BankLockers>();
  std::vector<BankLockerPoint*> points;
  for (int order : {2, 0, 1}) {
    engine::GameObject* o = engine().CreateObject("Locker" + std::to_string(order), nullptr);
    // The object is switched off before the component is added, so the locker does not register
    // until its order and point have been set.
    o->SetActive(false);
    auto* point = o->AddComponent<BankLockerPoint>();
    point->lockerOrder = order;
    point->placementPoint = engine().CreateObject("Point", &o->transform());
    points.push_back(point);
  }
  // The lockers register one frame apart in the order 2, 0, 1. Locker 2 is alone in the list at
  // first and has to end at place 2, with its lockerIndex renumbered to match.
  for (BankLockerPoint* point : points) {
    point->gameObject()->SetActive(true);
    Step();
  }
  ASSERT_EQ(BankLockers::Instance->lockers.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(BankLockers::Instance->lockers[i].lockerScript->lockerOrder, i);
    EXPECT_EQ(BankLockers::Instance->lockers[i].lockerScript->lockerIndex, i);
  }
}

TEST_F(MoneyBoxSlots, SlotsFillLowestFirstAndATakenSlotWithoutAStackHoldsNoCash) {
  engine::GameObject* bare = engine().CreateObject("Bare", nullptr);
  MoneyBox* slotless = bare->AddComponent<MoneyBox>();
  // Full means that no slot is free and empty that none is taken; with no slots at all both hold,
  // so neither answer alone says that a tray can take or give a stack.
  EXPECT_TRUE(slotless->CheckBoxFull() && slotless->CheckBoxEmpty()) << "a tray without slots is both";
  EXPECT_EQ(slotless->GetAvailablePoint().second, -1);

  MoneyBox& tray = *engine::Instantiate("money_box_plastic")->GetComponent<MoneyBox>();
  ASSERT_EQ(tray.SlotCount(), 4);
  // The call reserves the slot it returns, so two calls in a row give 0 and then 1 although no
  // stack has been placed.
  EXPECT_EQ(tray.GetAvailablePoint().second, 0);
  EXPECT_EQ(tray.GetAvailablePoint().second, 1);
  engine::Instantiate("note_stack", tray.trayPlacers[1].placerPoint.get() ? &tray.trayPlacers[1].placerPoint->transform() : nullptr);
  // Slot 0 is taken for a stack that never came.
  EXPECT_FALSE(tray.CheckBoxEmpty());
  // The search runs from the highest slot down and hides the stack it finds. The next call
  // therefore passes over slot 1 as well, and slot 0 has only its flag, so the answer is -1.
  EXPECT_EQ(tray.GetLastIndexMoneyInbox(), 1) << "the stack in slot 1 is hidden for a withdrawal";
  EXPECT_EQ(tray.GetLastIndexMoneyInbox(), -1) << "slot 0 has nothing to hide";
  // Showing and deleting must both bear a slot that has no stack; deleting still clears the flag,
  // which frees the slot reserved for a stack that never came.
  tray.activeNoteStack(0);
  tray.deleteNoteStack(0);
  EXPECT_FALSE(tray.trayPlacers[0].isOccupied);
  tray.deleteNoteStack(1);
  EXPECT_TRUE(tray.CheckBoxEmpty());
  EXPECT_FALSE(tray.CheckForCash());

  engine::LogCapture log;
  tray.trayPlacers[2].isOccupied = true;
  tray.UnoccupyPoint(nullptr, -1);
  // The point belongs to slot 3 but the index says 2. The mismatch is logged and nothing is
  // released, so slot 2 stays taken.
  tray.UnoccupyPoint(&tray.trayPlacers[3].placerPoint->transform(), 2);
  EXPECT_TRUE(log.Contains("Invalid index. Cannot unoccupy point."));
  EXPECT_TRUE(log.Contains("The box does not match the assigned point at the given index."));
  EXPECT_TRUE(tray.trayPlacers[2].isOccupied);
}

}  // namespace
