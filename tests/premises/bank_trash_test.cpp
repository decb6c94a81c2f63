// Bank trash and dust in the real game scene: spawning on free spots, spots freed as trash goes,
// and the dust bin and mop taps with their lines and counts.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "premises/bank_trash_manager.h"
#include "premises/trash_triggers.h"
#include "staff/cleaner_manager.h"
#include "support/bank_scene_test.h"

using namespace game;

namespace {

// Drives trash and dust in the bank scene, first through the trash manager and then through the
// player's taps. The spawning tests compare the list of active trash with the occupied flags on
// the spawn points, two records that must move together as pieces come and go. The tap tests
// choose a tool through the HUD, tap a target, then look at the message and at whether the target
// is still active. The game is started only after the base SetUp.
class BankTrashTest : public testing_support::BankSceneTest {
 protected:
  void SetUp() override {
    BankSceneTest::SetUp();
    StartGame();
  }
  BankTrashManager& Trash() { return *BankTrashManager::instance; }
  int Occupied() {
    int n = 0;
    // Each flag adds 0 or 1. Spots marked by hand count too, so this can be higher than Live().
    for (auto& spot : Trash().trashSpawnPoints) n += spot.isOccupied;
    return n;
  }
  size_t Live() { return Bank().ActiveTrashInBank.size(); }
};

TEST_F(BankTrashTest, SpawningFillsDistinctFreeSpotsAndCountsWhatIsMissing) {
  ASSERT_EQ(Trash().trashSpawnPoints.size(), 10u);
  struct Case {
    int taken;  // spots occupied before
    int filled;
    const char* missing;
  };
  // Seven pieces are asked for each time. With none of the 10 spots taken all 7 fit; with 7 taken
  // only 3 are left, so 3 spawn and 7 - 3 = 4 are reported missing.
  for (const Case& c : {Case{0, 7, nullptr}, Case{7, 3, "Missing: 4"}}) {
    Trash().ClearAllTrash();
    Step();
    // Takes the lowest indexes, so any piece spawned afterwards must have an index of at least
    // c.taken.
    for (int i = 0; i < c.taken; ++i) Trash().MarkPointOccupied(i);
    engine::LogCapture log;
    Trash().SpawnTrash(7);
    EXPECT_EQ(static_cast<int>(Live()), c.filled) << c.taken;
    EXPECT_EQ(Occupied(), c.taken + c.filled);
    std::set<engine::GameObject*> spots;
    for (auto& piece : Bank().ActiveTrashInBank) {
      engine::Transform* spot = piece->transform().parent();
      ASSERT_NE(spot, nullptr);
      EXPECT_TRUE(spots.insert(spot->gameObject()).second) << "two pieces on " << spot->gameObject()->name;
      EXPECT_EQ(spot->children().size(), 1u);
      auto* trigger = piece->GetComponent<TrashTriggers>();
      ASSERT_NE(trigger, nullptr);
      // The index kept on the piece must name the spot it hangs under, or removing the piece would
      // free the wrong one.
      EXPECT_EQ(Trash().trashSpawnPoints[static_cast<size_t>(trigger->assignedSpawnIndex)].spawnPoint.get(),
                spot->gameObject());
      EXPECT_GE(trigger->assignedSpawnIndex, c.taken) << "only free spots are filled";
    }
    if (c.missing)
      EXPECT_TRUE(log.Contains(c.missing));
    else
      EXPECT_FALSE(log.Contains("Missing"));
  }
}

TEST_F(BankTrashTest, NoTemplatesSpawnsNothingAndSaysSoOnce) {
  Trash().trashPrefabs.clear();
  engine::LogCapture log;
  Trash().SpawnTrash(5);
  EXPECT_EQ(Live(), 0u);
  EXPECT_EQ(Occupied(), 0) << "no spot is held for trash that never came";
  // One line for the whole call, although five pieces were asked for.
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(BankTrashTest, TrashGoneFromItsSpotFreesItAtOnce) {
  Trash().SpawnTrash(2);
  ASSERT_EQ(Live(), 2u);
  engine::GameObject* piece = Bank().ActiveTrashInBank[0].get();
  engine::GameObject* item = engine().CreateObject("PlacedTable");
  item->tag = "BankSpawnItems";
  auto* collider = item->AddComponent<engine::BoxCollider>();
  engine::Collision landing;
  landing.collider = collider;
  // The handler is called directly with a hand-made collision, so the result can be checked
  // without waiting for physics to bring the two together.
  piece->GetComponent<TrashTriggers>()->OnCollisionEnter(landing);
  EXPECT_EQ(Live(), 1u) << "trash on a placed item is removed";
  EXPECT_EQ(Occupied(), 1) << "and its spot is free straight away";

  Trash().ClearAllTrash();
  EXPECT_EQ(Live(), 0u);
  EXPECT_EQ(Occupied(), 0);
  EXPECT_TRUE(Trash().GetAllAvailableSpawnPoints().empty());
}

TEST_F(BankTrashTest, TheCleanersWorkListHoldsOnlySpotsWithTrash) {
  Trash().SpawnTrash(3);
  // Makes an occupied spot without trash, unless one of the three pieces already landed there.
  // `before` is therefore 4 or 3, and the expected count comes to 3 either way.
  Trash().MarkPointOccupied(static_cast<int>(Trash().trashSpawnPoints.size()) - 1);
  Trash().MarkPointOccupied(99);  // no such spot: ignored
  const int before = Occupied();
  // This call also changes state: it frees occupied spots that hold no trash, so the count before
  // it has to be read first.
  auto work = Trash().GetAllAvailableSpawnPoints();
  EXPECT_EQ(work.size(), 3u);
  EXPECT_EQ(Occupied(), before > 3 ? 3 : before) << "an occupied spot without trash is freed";
  // The work list holds spots, not pieces; the trash is the spot's first child.
  work.front()->transform().children().front()->gameObject()->GetComponent<TrashTriggers>()->DestroyTrash();
  EXPECT_EQ(Live(), 2u);
  EXPECT_EQ(Trash().GetAllSpawnPointTransforms().size(), Trash().trashSpawnPoints.size());
}

TEST_F(BankTrashTest, TheDustBinClearsTrashAndTheMopClearsDust) {
  struct Case {
    const char* target;
    const char* tool;  // nullptr: empty hands
    const char* message;
    bool removed;
  };
  // The rows share one scene, so for each target the refusals come first and the row that removes
  // it comes last. The two dust refusals differ in the capital of "Remove".
  const Case cases[] = {
      {"Trash_00", nullptr, "Use Dustbin To Remove Trash Items!", false},
      {"Trash_00", "Brush", "Use Dustbin To Remove Trash Items!", false},
      {"Trash_00", "Dust Bin", nullptr, true},
      {"Dust_00", nullptr, "Pick Mop to remove Stains", false},
      {"Dust_00", "Hammer", "Pick Mop to Remove Stains", false},
      {"Dust_00", "Brush", nullptr, true},
  };
  for (const Case& c : cases) {
    // Clears the tool left by the row before, so that a row with no tool really has empty hands.
    Hud().tools.OnPressDeactivateAllToolsButton();
    if (c.tool) Hud().tools.OnClickToolsButton(c.tool);
    // Emptied so that a row expecting no message does not read the previous row's text.
    Hud().messages.instructionsText.text.clear();
    const int trash = Bank().removableTrashCount, dust = Bank().removableDustCount;
    engine::GameObject* target = engine().Find(c.target);
    ASSERT_NE(target, nullptr) << c.target;
    ASSERT_EQ(Tap(c.target), "") << c.target;
    EXPECT_EQ(Message(), c.message ? c.message : "") << c.target << " with " << (c.tool ? c.tool : "no tool");
    EXPECT_EQ(!target->activeSelf(), c.removed) << c.target;
    // The changes in both counts are added up: 1 when the target goes, 0 when the tap is refused.
    EXPECT_EQ(Bank().removableTrashCount - trash + Bank().removableDustCount - dust, c.removed ? 1 : 0);
  }
}

TEST_F(BankTrashTest, ACleanerAtWorkKeepsThePlayerOffTheTrashButNotTheDust) {
  ASSERT_NE(CleanerManager::instance, nullptr);
  // Raising the count is enough to make the trash tap be refused; no cleaner is created here.
  CleanerManager::instance->totalCleanerSpawned = 1;
  engine::GameObject* trash = engine().Find("Trash_01");
  engine::GameObject* dust = engine().Find("Dust_01");
  ASSERT_TRUE(trash && dust);
  // The right tool is in hand, so the refusal can only come from the cleaner.
  Hud().tools.OnClickToolsButton("Dust Bin");
  ASSERT_EQ(Tap("Trash_01"), "");
  EXPECT_EQ(Message(), "A Cleaner Is Already Cleaning");
  EXPECT_TRUE(trash->activeSelf());
  Hud().tools.OnClickToolsButton("Brush");
  ASSERT_EQ(Tap("Dust_01"), "");
  EXPECT_FALSE(dust->activeSelf());
  CleanerManager::instance->totalCleanerSpawned = 0;
}

}  // namespace
