// The bought-items list: rebuilding saved records one every 0.1 s at their pose or near the spawn
// point, keeping what cannot be rebuilt, records shared with live objects while the list grows,
// and the tutorial's look-up.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "bought_items_fixture.h"
#include "engine/core/log.h"
#include "engine/graphics/outline.h"
#include "engine/physics/rigidbody.h"
#include "premises/placable_item.h"

using namespace game;
using engine::Vec3;
using testing_support::BoughtItemsTest;

namespace {

// Takes bought-item records through a full round trip: a test writes records, calls Rebuild to
// turn them into live objects, changes the list or the objects, then saves and reads the records
// back. Records are held by shared pointer, so the test, the list and a live object can all hold
// the same one. Rebuild has to run before the list is used, because saveData does not exist until
// then. Spawned objects are numbered in rebuild order with the unbuildable records skipped, so an
// index into spawnedItems need not match an index into the saved list.
class ItemsSavingTest : public BoughtItemsTest {
 protected:
  // The isPlacedRight flag is what makes the saved pose count. A record with a position but
  // without the flag comes back near the spawn point instead, as the thrown item does further
  // down.
  SharedItemSavingProps PlacedAt(Ids ids, Vec3 position, float yawDegrees = 0) {
    auto r = Record(ids);
    r->isPlacedRight = true;
    r->itemPosition = position;
    r->itemRotation = engine::EulerDegrees({0, yawDegrees, 0});
    return r;
  }
  engine::GameObject* Spawned(size_t i) { return i < items->spawnedItems.size() ? items->spawnedItems[i].get() : nullptr; }
};

// Compares field by field, because a record read back is a new object and comparing pointers would
// fail.
void ExpectSameRecord(const ItemSavingProps& a, const ItemSavingProps& b) {
  EXPECT_EQ(a.mainCatId, b.mainCatId);
  EXPECT_EQ(a.subCatId, b.subCatId);
  EXPECT_EQ(a.itemId, b.itemId);
  EXPECT_EQ(a.itemCount, b.itemCount);
  EXPECT_EQ(a.isPlacedRight, b.isPlacedRight);
  // NaN is not equal to itself, so an unchanged NaN position would fail the equality check.
  // Looking at x is enough here, since the one NaN case puts it there.
  const bool bothNan = std::isnan(a.itemPosition.x) && std::isnan(b.itemPosition.x);
  if (!bothNan) {
    EXPECT_EQ(a.itemPosition, b.itemPosition);
  }
}

}  // namespace

// The dead records sit first and last, so the valid one has to be reached past a failure and the
// list has to keep its order around the gaps.
TEST_F(ItemsSavingTest, TwoDeadRecordsAndOneValidRebuildOneObjectWithOneWaitAndAllThreeAreWrittenBack) {
  const std::vector<SharedItemSavingProps> saved = {Record({1, 99, 0}), PlacedAt(kBench, {2, 0, 1}, 90),
                                                    Record({0, 3, 77})};
  WriteSaved(saved);
  const int frames = Rebuild();
  // 0.1 s at 60 frames a second is 6 frames. If the two dead records waited as well, the count
  // would be about 18.
  EXPECT_NEAR(frames, 6, 1) << "one 0.1 s wait at 60 frames a second";
  ASSERT_EQ(items->spawnedItems.size(), 1u);
  engine::GameObject* bench = Spawned(0);
  ASSERT_NE(bench, nullptr);
  EXPECT_NEAR(glm::distance(bench->transform().position(), Vec3(2, 0, 1)), 0, 1e-3f) << "at its saved pose";
  EXPECT_NEAR(bench->transform().eulerAngles().y, 90, 1e-2f);
  EXPECT_TRUE(bench->GetComponent<engine::Rigidbody>()->isKinematic) << "placed right: solid where it stands";
  EXPECT_EQ(bench->GetComponent<ItemPickandPlace>()->itemName, "Wooden Bench") << "named from the catalog";

  ASSERT_TRUE(items->SaveGameData());
  const auto back = ReadSaved();
  ASSERT_EQ(back.size(), 3u) << "nothing the player owns is dropped";
  for (size_t i = 0; i < 3; ++i) ExpectSameRecord(*back[i], *saved[i]);
}

TEST_F(ItemsSavingTest, UnusableSavedPosesComeBackNearTheSpawnPointAndNegativeCountsAreKeptButNotRebuilt) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  constexpr float inf = std::numeric_limits<float>::infinity();
  // A case with rebuilt false stays in the list but gets no object. One with atSavedPose false
  // gets an object, placed within the scatter radius of the spawn point.
  struct Case {
    const char* what;
    SharedItemSavingProps record;
    bool rebuilt;
    bool atSavedPose;
  };
  auto zeroRotation = PlacedAt(kAtm, {1, 0, 1});
  // Four zeros are not a rotation, and this makes the whole pose unusable: the object is expected
  // near the spawn point although its position is finite.
  zeroRotation->itemRotation = {0, 0, 0, 0};
  auto negative = PlacedAt(kAtm, {1, 0, 1});
  negative->itemCount = -3;
  const std::vector<Case> cases = {
      {"not a number", PlacedAt(kAtm, {nan, 0, 1}), true, false},
      {"infinite", PlacedAt(kAtm, {1, inf, 1}), true, false},
      {"far outside the world", PlacedAt(kAtm, {1e9f, 0, 1}), true, false},
      {"no rotation", zeroRotation, true, false},
      {"negative count", negative, false, false},
      {"sound", PlacedAt(kAtm, {5, 0, 5}), true, true},
  };
  std::vector<SharedItemSavingProps> saved;
  for (const Case& c : cases) saved.push_back(c.record);
  WriteSaved(saved);
  engine::LogCapture log;
  Rebuild();
  EXPECT_TRUE(log.Contains("unusable saved pose"));
  EXPECT_TRUE(log.Contains("count of -3"));
  // Advances just for rebuilt cases. The sound record is number 5 in the saved list but number 4
  // among the spawned objects, because the negative count was skipped.
  size_t next = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.rebuilt) continue;
    engine::GameObject* object = Spawned(next++);
    ASSERT_NE(object, nullptr);
    const Vec3 p = object->transform().position();
    if (c.atSavedPose)
      EXPECT_NEAR(glm::distance(p, Vec3(5, 0, 5)), 0, 1e-3f);
    else
      EXPECT_LE(DistanceToSpawnPoint(p), ItemsSavingManager::kScatterRadius + 1e-3f);
  }
  EXPECT_EQ(next, items->spawnedItems.size());
  ASSERT_TRUE(items->SaveGameData());
  const auto back = ReadSaved();
  ASSERT_EQ(back.size(), cases.size()) << "every record is written back";
  // The positions must match the originals, NaN, infinity and 1e9 included, so the fallback to the
  // spawn point must not overwrite the saved pose.
  for (size_t i = 0; i < cases.size(); ++i) ExpectSameRecord(*back[i], *saved[i]);
}

TEST_F(ItemsSavingTest, LiveItemsKeepWritingIntoTheListWhileManyRecordsAreAdded) {
  WriteSaved({PlacedAt(kBench, {2, 0, 1}), PlacedAt(kAtm, {-2, 0, 1}), PlacedAt(kBench, {0, 0, 3})});
  Rebuild();
  ASSERT_EQ(items->spawnedItems.size(), 3u);
  // Growing from 3 to 5003 entries can move the list's own storage. A live item that pointed into
  // that storage would be left dangling; one that shares the record is not affected.
  for (int i = 0; i < 5000; ++i) items->AddPurchasedItem(Record(kTray), true);
  ASSERT_EQ(items->saveData->savedItems.size(), 5003u);
  for (size_t i = 0; i < 3; ++i) {
    auto* pick = Spawned(i)->GetComponent<ItemPickandPlace>();
    EXPECT_EQ(pick->itemsSavingProps, items->saveData->savedItems[i]) << "the object and the list share one record";
    Spawned(i)->transform().SetPosition({10.0f + static_cast<float>(i), 0, 0});
    // Copies the object's current position into the shared record. The save below then picks it up
    // through the list, so item 2 is read back at x = 12.
    pick->UpdateItemSavingPosition();
  }
  ASSERT_TRUE(items->SaveGameData());
  const auto back = ReadSaved();
  ASSERT_EQ(back.size(), 5003u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(back[i]->itemPosition, Vec3(10.0f + static_cast<float>(i), 0, 0));
}

TEST_F(ItemsSavingTest, ARecordIsListedOnceAndNothingIsAddedBeforeLoading) {
  auto one = Record(kTray);
  items->AddPurchasedItem(one, true);
  // The early add is dropped, not queued: after Rebuild the record has to be added again to be
  // listed.
  EXPECT_FALSE(items->saveData) << "before loading the list does not exist";
  Rebuild();
  items->AddPurchasedItem(one, true);
  items->AddPurchasedItem(one, false);
  items->AddPurchasedItem(Record(kTray), false);
  // Identity is the pointer, not the ids. Four adds were made: one before loading, two of the same
  // record, and one of a new record with equal ids, which leaves two entries.
  EXPECT_EQ(items->saveData->savedItems.size(), 2u) << "the same record once; another with the same ids is another";
  EXPECT_LE(DistanceToSpawnPoint(one->itemPosition), ItemsSavingManager::kScatterRadius);
  EXPECT_EQ(one->itemPosition.y, 0);
  items->OnRemoveItem(one);
  // Removing a record that is no longer listed does nothing. The remaining entry has the same ids
  // and must survive, so the size is 1 and not 0.
  items->OnRemoveItem(one);
  EXPECT_EQ(items->saveData->savedItems.size(), 1u);
}

TEST_F(ItemsSavingTest, AThrownItemComesBackNearTheSpawnPointAndAPickedUpOneAtItsLastSetDownPose) {
  WriteSaved({PlacedAt(kBench, {2, 0, 1})});
  Rebuild();
  auto* bench = Spawned(0)->GetComponent<PlacableItem>();
  auto thrown = Record(kAtm);  // never set down right
  thrown->itemPosition = {4, 0, 4};
  // Picking the bench up leaves its record at the last set-down pose, so a save made while it is
  // in the hand still holds (2, 0, 1).
  bench->OnInteract();  // into free placement; saved before it is set down again
  Step(5);
  ASSERT_TRUE(bench->isObjectInteracting);
  items->AddPurchasedItem(thrown, false);
  ASSERT_TRUE(items->SaveGameData());
  // The live bench goes before the second Rebuild, so what is found afterwards comes from the
  // saved list.
  engine::Destroy(bench->gameObject());
  Step();
  Rebuild();
  ASSERT_EQ(items->spawnedItems.size(), 2u);
  EXPECT_NEAR(glm::distance(Spawned(0)->transform().position(), Vec3(2, 0, 1)), 0, 1e-3f);
  EXPECT_LE(DistanceToSpawnPoint(Spawned(1)->transform().position()), ItemsSavingManager::kScatterRadius + 1e-3f);
}

TEST_F(ItemsSavingTest, TheTutorialFindsARebuiltItemByItsIdsAndOutlinesIt) {
  WriteSaved({PlacedAt(kBench, {2, 0, 1}), PlacedAt(kAtm, {-2, 0, 1})});
  Rebuild();
  engine::Transform* atm = items->GetItemById({"Bank", "4", "0"});
  ASSERT_EQ(atm, &Spawned(1)->transform());
  EXPECT_TRUE(Spawned(1)->GetComponent<engine::Outline>()->enabled());
  EXPECT_EQ(items->GetItemById({"Bank", "4", "1"}), nullptr);
  engine::LogCapture log;
  // A null error means the call must return nothing and log nothing, as with a list of two ids.
  struct Case {
    std::vector<std::string> ids;
    const char* error;
  };
  for (const Case& c : std::vector<Case>{{{"Vault", "4", "0"}, "Invalid SubCat Id"},
                                         {{"Bank", "four", "0"}, "Invalid SubCat Id!"},
                                         {{"Bank", "4", "x"}, "Invalid Item Id"},
                                         {{"Bank", "4"}, nullptr}}) {
    // Cleared for each case so that exactly one line can be demanded. The whole text is compared
    // because two of the messages differ by little more than an exclamation mark.
    log.Clear();
    EXPECT_EQ(items->GetItemById(c.ids), nullptr);
    if (c.error) {
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_EQ(log.Lines()[0].text, c.error);
      EXPECT_EQ(log.Lines()[0].level, spdlog::level::err);
    } else {
      EXPECT_TRUE(log.Lines().empty());
    }
  }
}
