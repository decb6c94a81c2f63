// Box deliveries: every unit recorded at once, one box per interval, picking up, placing,
// throwing, opening into the hand, paint refused while no brush can take it, and the tutorial's
// box look-up.
#include <gtest/gtest.h>

#include <cmath>

#include "bought_items_fixture.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "premises/box.h"
#include "premises/placable_item.h"

using namespace game;
using engine::Vec3;
using testing_support::BoughtItemsTest;

namespace {

// Follows a delivery from the order to the item in the hand: StartSpawnBoxes records the units and
// queues the boxes, a routine brings them one interval apart, and the tests pick up, open, place
// or throw them. SetUp runs the rebuild first so that the bought-items list is loaded before an
// order adds to it. Time is measured by counting frames of 1/60 s, so tolerances of 0.05 s allow
// about three frames.
class BoxDeliveryTest : public BoughtItemsTest {
 protected:
  void SetUp() override {
    BoughtItemsTest::SetUp();
    Rebuild();  // the list is loaded (empty)
  }
  const ItemData& Item(Ids ids) {
    const ItemData* item = catalog->GetItem(static_cast<CategoryName>(ids.cat), ids.sub, ids.item);
    EXPECT_NE(item, nullptr);
    return *item;
  }
  // Steps until `count` boxes have arrived; the seconds since the call.
  double SecondsUntilBoxes(size_t count, double limit) {
    double t = 0;
    // If the boxes never come, the loop ends at the limit and the long time returned fails the
    // caller's check.
    while (boxes->spawnedBoxes.size() < count && t < limit) {
      Step();
      t += 1.0 / 60;
    }
    return t;
  }
  game::Box* DeliverOne(Ids ids) {
    // The last box is the new one only if it arrives at once, as the first order's does. While a
    // routine is waiting out its interval, a further order queues, so tests that deliver twice set
    // the interval to 0 first.
    boxes->StartSpawnBoxes({{Item(ids), 1}});
    Step();
    return boxes->spawnedBoxes.back()->GetComponent<game::Box>();
  }
  engine::GameObject* Held() const { return game->currentPicketItem.get(); }
};

}  // namespace

TEST_F(BoxDeliveryTest, ThreeAndTwoUnitsAreRecordedAtOnceAndArriveOneIntervalApart) {
  boxes->StartSpawnBoxes({{Item(kBench), 3}, {Item(kTray), 2}});
  // Checked before any frame has passed, so the records cannot depend on the boxes arriving.
  ASSERT_EQ(items->saveData->savedItems.size(), 5u) << "every unit is on the bought-items list at once";
  for (size_t i = 0; i < 5; ++i) {
    const ItemSavingProps& r = *items->saveData->savedItems[i];
    EXPECT_TRUE(r.isInBox);
    EXPECT_EQ(r.subCatId, i < 3 ? 3 : 7);
    EXPECT_EQ(r.itemCount, 1);
    EXPECT_LE(DistanceToSpawnPoint(r.itemPosition), ItemsSavingManager::kScatterRadius) << "a default pose";
  }
  EXPECT_EQ(boxes->spawnedBoxes.size(), 1u) << "the first box at once";
  double elapsed = 0;
  for (size_t n = 2; n <= 5; ++n) {
    elapsed += SecondsUntilBoxes(n, 100);
    // The first box came at 0 s, so box 2 is due at 3 s and box 5 at 4 * 3 = 12 s.
    EXPECT_NEAR(elapsed, static_cast<float>(n - 1) * kInterval, 0.05) << "box " << n;
  }
  EXPECT_TRUE(boxes->isSpawningBoxes);
  while (boxes->isSpawningBoxes && elapsed < 100) {
    Step();
    elapsed += 1.0 / 60;
  }
  EXPECT_NEAR(elapsed, 5 * kInterval, 0.05) << "the routine ends one interval after the last box";
  for (const auto& ref : boxes->spawnedBoxes) {
    const game::Box* box = ref->GetComponent<game::Box>();
    EXPECT_EQ(box->itemsSavingProps->isInBox, true) << "each box carries its own record";
    // The delivery point stands at x = 3, z = 3, and the box may be up to 1.5 off on either axis.
    const Vec3 p = ref->transform().position();
    EXPECT_LE(std::max(std::abs(p.x - 3), std::abs(p.z - 3)), 1.5f) << "near the delivery point";
  }
}

TEST_F(BoxDeliveryTest, AnOrderPaidDuringTheWaitJoinsTheQueueOfTheRunningRoutine) {
  boxes->StartSpawnBoxes({{Item(kAtm), 1}});
  StepSeconds(1);
  boxes->StartSpawnBoxes({{Item(kTray), 1}});
  // The second order is placed 1 s into the wait. Its box is due at 3 s, when the running interval
  // ends, not at once and not at 1 + 3 = 4 s.
  const double t = 1 + SecondsUntilBoxes(2, 100);
  EXPECT_NEAR(t, kInterval, 0.05) << "the second order's box comes one interval after the first";
}

TEST_F(BoxDeliveryTest, OpeningABoxPutsTheItemInTheHandAndReplacesTheBoxsRecord) {
  game::Box* box = DeliverOne(kTray);
  box->OnHoverItems();
  EXPECT_EQ(hud->messages.hoverItemNameText.text, "Tap to Pick Box!");
  box->OnInteract();
  EXPECT_EQ(Held(), box->gameObject());
  // Holding this reference keeps the old record alive, so a new record cannot reuse its address
  // and the pointer comparison below can be relied on.
  const SharedItemSavingProps boxRecord = box->itemsSavingProps;
  boxes->OnPressOpenBoxPickedPanel();
  Step();
  EXPECT_TRUE(boxes->spawnedBoxes.empty());
  ASSERT_EQ(items->saveData->savedItems.size(), 1u);
  const ItemSavingProps& itemRecord = *items->saveData->savedItems[0];
  EXPECT_NE(items->saveData->savedItems[0], boxRecord) << "the box's record is gone";
  EXPECT_FALSE(itemRecord.isInBox);
  EXPECT_EQ(itemRecord.subCatId, 7);
  ASSERT_NE(Held(), nullptr) << "the tray is in the hand";
  auto* tray = Held()->GetComponent<PlacableItem>();
  ASSERT_NE(tray, nullptr);
  EXPECT_EQ(tray->itemName, "Cash Tray");
  // The tray and the saved list share one record, not two equal copies, so a change made through
  // the item reaches the list.
  EXPECT_EQ(tray->itemsSavingProps, items->saveData->savedItems[0]);
  EXPECT_EQ(engine().Find("DeliveryBox"), nullptr) << "the box is used up";
}

TEST_F(BoxDeliveryTest, TheOpenButtonDoesNothingWithoutAHeldBoxAndAPickWithFullHandsIsRefused) {
  boxes->spawnInterval = 0;
  game::Box* first = DeliverOne(kTray);
  game::Box* second = DeliverOne(kTray);
  // Both boxes have arrived but neither is in the hand, so nothing may be opened.
  boxes->OnPressOpenBoxPickedPanel();
  EXPECT_EQ(boxes->spawnedBoxes.size(), 2u);
  first->OnInteract();
  second->OnInteract();
  EXPECT_EQ(hud->messages.instructionsText.text, game::Box::kAlreadyPicked);
  EXPECT_EQ(Held(), first->gameObject());
  game->SetTrolleyMounting(true);
  // The hand is emptied so that riding the trolley is the only reason left to refuse the pick.
  game->currentPicketItem = nullptr;
  second->OnInteract();
  EXPECT_EQ(Held(), nullptr) << "not while riding the trolley";
}

TEST_F(BoxDeliveryTest, PaintIsNotUnpackedWhileNoBrushCanTakeIt) {
  game::Box* box = DeliverOne(kFloorPaint);
  box->OnInteract();
  // Read just before the attempt, to show that a refused opening earns nothing.
  const int xp = players->playerData->playerXP;
  boxes->OnPressOpenBoxPickedPanel();
  Step();
  EXPECT_EQ(hud->messages.instructionsText.text, game::Box::kNoPaintBrush);
  EXPECT_EQ(Held(), box->gameObject()) << "the box stays in the hand";
  EXPECT_EQ(boxes->spawnedBoxes.size(), 1u);
  EXPECT_EQ(items->saveData->savedItems.size(), 1u) << "and on the bought-items list";
  EXPECT_EQ(players->playerData->playerXP, xp);
}

TEST_F(BoxDeliveryTest, AFreePlacedBoxIsSetDownOnTheFloorAndAThrownOneFlies) {
  game::Box* box = DeliverOne(kAtm);
  ASSERT_TRUE(box->canPlaceDynamically) << "the large box is placed freely";
  // The view drops 1 for every 2 ahead, so it meets the floor in front of the player, where the
  // box can stand.
  LookAlong(glm::normalize(Vec3(0, -1, 2)));
  box->OnInteract();
  Step(3);
  ASSERT_TRUE(box->isObjectInteracting);
  EXPECT_TRUE(box->canPlaceObject);
  EXPECT_NEAR(box->transform()->position().y, 0, 1e-3f) << "standing on the floor";
  box->OnPlaceItemDynamically();
  EXPECT_FALSE(box->isObjectInteracting);
  EXPECT_EQ(Held(), nullptr);
  EXPECT_TRUE(box->itemsSavingProps->isPlacedRight);
  // Placing writes the pose into the record straight away, with no frame in between.
  EXPECT_EQ(box->itemsSavingProps->itemPosition, box->transform()->position());

  box->OnInteract();
  Step(2);
  box->ThrowPickedObjects();
  Step(6);
  EXPECT_EQ(Held(), nullptr);
  EXPECT_FALSE(box->isObjectInteracting);
  EXPECT_FALSE(box->gameObject()->GetComponent<engine::Rigidbody>()->isKinematic) << "flying under physics";
}

TEST_F(BoxDeliveryTest, TheTutorialFindsTheFirstDeliveredBoxOfASubCategory) {
  boxes->spawnInterval = 0;
  // The second and third boxes share sub-category 3 and differ only in item id. Without the item
  // id the earlier one is found; with it, the third.
  boxes->StartSpawnBoxes({{Item(kTray), 1}, {Item(kBench), 1}, {Item({1, 3, 1}), 1}});
  Step(4);
  ASSERT_EQ(boxes->spawnedBoxes.size(), 3u);
  EXPECT_EQ(boxes->GetBoxById({"Bank", "3"}, false), boxes->spawnedBoxes[1].get());
  EXPECT_EQ(boxes->GetBoxById({"Bank", "3", "1"}, true), boxes->spawnedBoxes[2].get());
  EXPECT_EQ(boxes->GetBoxById({"Bank", "4"}, false), nullptr);
  // One id is too few to name a sub-category, so the answer is null.
  EXPECT_EQ(boxes->GetBoxById({"Bank"}, false), nullptr);
  engine::LogCapture log;
  // The third id is not a number and is reported, even though the flag says the item id is not
  // used for the match.
  EXPECT_EQ(boxes->GetBoxById({"Bank", "3", "one"}, false), nullptr);
  EXPECT_TRUE(log.Contains("Invalid Item Id"));
}
