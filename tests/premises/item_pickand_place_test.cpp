// Free placement of an item: spot finding over the three rays, rotation steps, set-down with its
// refusal and one-time XP, carrying into the hand, and throwing.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/physics/rigidbody.h"
#include "premises/room_item.h"
#include "engine/core/scene_loader.h"
#include "premises_fixture.h"

using namespace game;
using engine::Vec3;
using testing_support::PremisesTest;

namespace {

// Puts RoomItem objects through the ways an item can leave its place: free placement with a ghost,
// carrying and throwing, recovery from a fall, and placement on another item's marker. Each
// fixture builds its small world from boxes, and the tests start with OnInteract, step frames and
// then read the item's state, its transform and the shared saving record. An item with
// canPlaceDynamically goes into placement when picked; without it, the item travels to the hand.
// The game's currentPicketItem names the item being handled and must be empty after it is set down
// or thrown.
class PlacementTest : public PremisesTest {
 protected:
  void SetUp() override {
    PremisesTest::SetUp();
    // Box takes a centre and a full size, so the floor's top face lies at y 0.
    floor = Box("Floor", {0, -0.1f, 0}, {20, 0.2f, 20}, "Floor");
    LookAlong({0, 0, 1});
    engine::GameObject* object = Box("Chair", {5, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    // Kinematic, so gravity does not move the chair before it is picked.
    object->AddComponent<engine::Rigidbody>()->isKinematic = true;
    item = object->AddComponent<RoomItem>();
    item->canPlaceDynamically = true;
    // Only a surface with one of these tags lets the item be set down. The tags in validTags are
    // recognised by the rays but rank below these.
    item->placableTags = {"Floor"};
    item->validTags = {"Wall"};
    item->itemsSavingProps = record;
    Step();
  }
  // The frame after the pick is needed because the ghost finds its spot during an update, not in
  // OnInteract.
  void Pick() {
    item->OnInteract();
    Step();
  }

  engine::GameObject* floor = nullptr;
  RoomItem* item = nullptr;
  // Created with the fixture and shared with the item, so tests can read what a placement wrote.
  SharedItemSavingProps record = std::make_shared<ItemSavingProps>();
};

TEST_F(PlacementTest, APlacableHitOnATiltedRayBeatsAValidWallStraightAhead) {
  // Its near face is at z 3.9, straight ahead of the view and within reach.
  Box("Wall", {0, 1.5f, 4}, {10, 4, 0.2f}, "Wall");
  Pick();
  ASSERT_TRUE(item->isObjectInteracting);
  EXPECT_EQ(game->currentPicketItem.get(), item->gameObject());
  const Vec3 p = item->transform()->position();
  EXPECT_NEAR(p.y, 0, 1e-3f) << "on the floor, not on the wall";
  // The eye is 1.5 above the floor, and a ray tilted down by 30 degrees meets it 1.5 / tan 30 =
  // 2.6 ahead, in front of the wall.
  EXPECT_NEAR(p.z, 1.5f / std::tan(glm::radians(30.0f)), 1e-2f);
  EXPECT_TRUE(item->canPlaceObject);
}

TEST_F(PlacementTest, WithNoSurfaceInReachTheGhostFloatsAheadAndCannotBeSetDown) {
  // The step after it lets the floor leave the scene before the rays are cast.
  engine::Destroy(floor);
  Step();
  Pick();
  // With nothing hit, the ghost stays 4 ahead of the eye and at its height of 1.5.
  EXPECT_NEAR(glm::distance(item->transform()->position(), Vec3(0, 1.5f, 4)), 0, 1e-3f);
  item->OnPlaceItemDynamically();
  EXPECT_EQ(hud->messages.instructionsText.text, ItemPickandPlace::kOccupiedMessage);
  EXPECT_TRUE(item->isObjectInteracting) << "still placing";
}

TEST_F(PlacementTest, ABlockingContactRefusesTheSpotUntilItLeaves) {
  Pick();
  // Stands at the spot on the floor where the ghost is, about 2.6 ahead.
  engine::GameObject* crate = Box("Crate", {0, 0, 2.6f}, {0.5f, 0.5f, 0.5f});
  item->OnTriggerEnter(crate->GetComponent<engine::Collider>());
  Step();
  EXPECT_FALSE(item->canPlaceObject);
  item->OnPlaceItemDynamically();
  EXPECT_EQ(hud->messages.instructionsText.text, "Selected Place Is Occupied");
  crate->transform().SetPosition({0, 0, 10});  // moved away: its exit empties the blocking list
  item->OnTriggerExit(crate->GetComponent<engine::Collider>());
  Step(2);
  EXPECT_TRUE(item->canPlaceObject);
}

TEST_F(PlacementTest, RotationStepsAreFortyFiveDegreesAndKeptForTheNextPlacement) {
  Pick();
  // Three steps forward and one back: 45 * 3 - 45 = 90.
  for (int direction : {1, 1, 1, -1}) item->UpdateItemRotation(direction);
  EXPECT_FLOAT_EQ(item->currentRotation, 90);
  EXPECT_NEAR(item->transform()->eulerAngles().y, 90, 1e-3f);
  item->OnPlaceItemDynamically();
  ASSERT_FALSE(item->isObjectInteracting);
  item->UpdateItemRotation(1);
  EXPECT_FLOAT_EQ(item->currentRotation, 90) << "no rotation outside placement";
  // The new placement starts from the stored 90 degrees, not from 0.
  Pick();
  EXPECT_NEAR(item->transform()->eulerAngles().y, 90, 1e-3f);
}

TEST_F(PlacementTest, SetDownLeavesTheItemSolidWhereTheGhostStoodAndRecordsIt) {
  Pick();
  // Taken before the set-down, so that the item and its record can be compared with the place the
  // player was shown.
  const Vec3 ghost = item->transform()->position();
  item->OnPlaceItemDynamically();
  EXPECT_FALSE(item->isObjectInteracting);
  EXPECT_FALSE(game->currentPicketItem);
  EXPECT_EQ(item->transform()->position(), ghost);
  EXPECT_FALSE(item->gameObject()->GetComponent<engine::Collider>()->isTrigger);
  EXPECT_TRUE(item->gameObject()->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_TRUE(record->isPlacedRight);
  EXPECT_EQ(record->itemPosition, ghost);
}

TEST_F(PlacementTest, AStoreItemInAnAreaEarnsAThirdOfItsPriceOnce) {
  auto* players = engine().CreateObject("PlayerDataManager")->AddComponent<PlayerDataManager>();
  players->playerData = PlayerData{};
  auto* catalog = engine().CreateObject("GameManager")->AddComponent<GameManager>();
  // The price is looked up in the catalog by category, sub-category and item id, so this entry and
  // the item's three ids below must agree.
  ItemData shelf;
  shelf.subCatID = 2;
  shelf.itemID = 7;
  shelf.itemPrice = 100;
  catalog->itemCategories[CategoryName::Bank].subCategories[2].items.push_back(shelf);
  item->mainCat = CategoryName::Bank;
  item->SubCatId = 2;
  item->itemId = 7;
  item->objectRelatedTo = ObjectRelavance::SuperStore;
  item->ignoredTags = {ItemPickandPlace::kAreaTriggerTag};  // else the area's stay events block the spot
  engine::GameObject* area = Box("StoreArea", {0, 0, 0}, {20, 4, 20}, ItemPickandPlace::kAreaTriggerTag);
  area->GetComponent<engine::Collider>()->isTrigger = true;
  // Placed three times to show that only the first one pays.
  for (int placement = 0; placement < 3; ++placement) {
    Pick();
    item->OnTriggerEnter(area->GetComponent<engine::Collider>());
    item->OnPlaceItemDynamically();
    EXPECT_FALSE(item->isObjectInteracting);
  }
  // A third of 100 in whole numbers is 33; paying for each placement would give 99.
  EXPECT_EQ(players->playerData->playerXP, 33);
  EXPECT_TRUE(record->isXpGiven);
}

TEST_F(PlacementTest, WithoutACatalogEntryThereIsNoRewardAndNoFlag) {
  item->objectRelatedTo = ObjectRelavance::SuperStore;
  item->RewardXps(0);
  // The flag stays clear when nothing was paid, so the one-time reward is not used up.
  EXPECT_FALSE(record->isXpGiven);
}

class CarryTest : public PremisesTest {};

TEST_F(CarryTest, ACarriedItemSettlesOnTheHandPoseThenFliesWhenThrown) {
  engine::GameObject* object = Box("Lamp", {2, 0.5f, 2}, {0.3f, 1, 0.3f});  // no rigid body
  auto* item = object->AddComponent<RoomItem>();
  item->pickedPosition = {0.2f, -0.1f, 0.6f};
  item->pickedAngle = {0, 30, 0};
  // The item is shown at half size in the hand and returns to normalScale once thrown.
  item->camChildScale = 0.5f;
  item->normalScale = 1;
  Step();
  item->OnInteract();
  EXPECT_EQ(item->itemCondition, ItemPickandPlace::ItemState::picking);
  // Switched off while the item travels, so it can't collide with what it passes.
  EXPECT_FALSE(item->gameObject()->GetComponent<engine::Collider>()->enabled());
  // Time for the flight to the hand to finish; after it the pose matches exactly, not just nearly.
  StepSeconds(0.6);
  EXPECT_EQ(item->itemCondition, ItemPickandPlace::ItemState::ready);
  EXPECT_EQ(object->transform().parent(), &hand->transform());
  EXPECT_EQ(object->transform().localPosition, item->pickedPosition);
  EXPECT_EQ(object->transform().localScale, Vec3(0.5f));

  interaction->OnInteract();  // nothing hovered: throw
  EXPECT_EQ(object->transform().parent(), nullptr) << "made at run time: no parent to return to";
  auto* body = object->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr) << "a body is added so the throw can fly";
  EXPECT_FALSE(game->currentPicketItem);
  // Measured after the throw began, so the distance below is flight and not the jump out of the
  // hand.
  const Vec3 start = object->transform().position();
  StepSeconds(0.3);
  EXPECT_EQ(item->itemCondition, ItemPickandPlace::ItemState::ready);
  EXPECT_EQ(object->transform().localScale, Vec3(1));
  EXPECT_GT(glm::distance(object->transform().position(), start), 0.1f);
}

// A carried item with a wall right in front of the player: the hand pose would reach through it.
class WallCarryTest : public PremisesTest {
 protected:
  // The hand pose reaches 0.8 ahead while the wall's near face is at 0.4, so the pose has to be
  // shortened. The item is already in the hand when a test begins.
  void SetUp() override {
    PremisesTest::SetUp();
    Box("Floor", {0, -0.1f, 0}, {20, 0.2f, 20}, "Floor");
    Box("Wall", {0, 2, 0.5f}, {20, 4, 0.2f}, "Wall");  // its near face at z 0.4
    LookAlong({0, 0, 1});
    engine::GameObject* object = Box("Lamp", {2, 0.5f, -2}, {0.3f, 0.3f, 0.3f});
    item = object->AddComponent<RoomItem>();
    item->pickedPosition = {0.2f, -0.1f, 0.8f};
    item->camChildScale = 1;
    item->normalScale = 1;
    item->itemsSavingProps = record;
    Step();
    item->OnInteract();
    StepSeconds(0.6);
  }
  float Z() const { return item->transform()->position().z; }

  RoomItem* item = nullptr;
  SharedItemSavingProps record = std::make_shared<ItemSavingProps>();
};

TEST_F(WallCarryTest, TheHandPoseStopsShortOfTheWallAndComesBackWhenTheViewTurns) {
  ASSERT_EQ(item->itemCondition, ItemPickandPlace::ItemState::ready);
  // The lamp is 0.3 deep, so its centre must stay below 0.25 merely to avoid touching the wall;
  // 0.2 asks for some room besides.
  EXPECT_LT(Z(), 0.2f) << "kept clear of the wall face at z 0.4";
  // Turned round, the wall is behind the player and the full pose must return.
  LookAlong({0, 0, -1});
  Step();
  EXPECT_EQ(item->transform()->localPosition, item->pickedPosition) << "nothing in the way any more";
}

TEST_F(WallCarryTest, AnItemThrownAtTheWallStaysOnThePlayersSideAndItsRecordToo) {
  interaction->OnInteract();  // nothing hovered: throw
  // Thrown from the full pose at 0.8, the lamp would begin beyond the wall, whose far face is at
  // 0.6.
  EXPECT_LT(Z(), 0.4f) << "the throw starts in free space";
  StepSeconds(2);
  EXPECT_LT(Z(), 0.4f);
  // After two seconds an item that had slipped through the floor would be far below this.
  EXPECT_GT(item->transform()->position().y, -0.1f) << "resting on the floor";
  EXPECT_LT(record->itemPosition.z, 0.4f);
}

class FallenItemTest : public PremisesTest {};

TEST_F(FallenItemTest, AnythingBelowTheWorldReturnsToTheItemsSpawnPointAndIsSavedThere) {
  struct Case {
    bool spawnPointInScene;
    // The point object is at {3, 0, 2} and the item is expected at {3, 1, 2}, one unit above it.
    Vec3 expected;
  };
  for (const Case& c : {Case{true, {3, 1, 2}}, Case{false, ItemPickandPlace::FallbackSpawnPoint()}}) {
    SCOPED_TRACE(c.spawnPointInScene ? "spawn point object" : "fallback point");
    engine::GameObject* point = nullptr;
    if (c.spawnPointInScene) {
      point = engine().CreateObject(ItemPickandPlace::kItemSpawnPointName);
      point->transform().SetPosition({3, 0, 2});
    }
    engine::GameObject* object = Box("Chair", {0, 1, 0}, {0.5f, 0.5f, 0.5f});  // no floor: it falls for good
    auto* body = object->AddComponent<engine::Rigidbody>();
    auto* item = object->AddComponent<RoomItem>();
    auto record = std::make_shared<ItemSavingProps>();
    item->itemsSavingProps = record;
    Step();
    StepSeconds(3);  // about 44 m of free fall: it passes the world's floor once and is caught
    EXPECT_GT(object->transform().position().y, ItemPickandPlace::kBelowWorldY);
    EXPECT_LT(glm::distance(record->itemPosition, c.expected), 1e-4f) << "the record holds the safe point";
    // Three seconds of uninterrupted fall would reach about 29 m/s, so a value below 15 shows that
    // the speed was reset on the way.
    EXPECT_LT(glm::length(body->velocity), 15.0f) << "its fall speed was taken away";
    engine::Destroy(object);
    // The point must be gone before the second case, which would otherwise find it by name and
    // never use the fallback.
    if (point) engine::Destroy(point);
    Step();
  }
}

TEST_F(FallenItemTest, AnItemAtRestIsStillCaughtWhenItOrWhatHoldsItIsMovedBelowTheWorld) {
  // Moving the holder leaves the lamp's local position as it was. Its world position still
  // changes, here to {4, -49.5, 0}, and that is what has to be noticed.
  for (const bool moveTheHolder : {false, true}) {
    SCOPED_TRACE(moveTheHolder ? "the holder moved" : "the item moved");
    engine::GameObject* holder = engine().CreateObject("Room");
    engine::GameObject* object = Box("Lamp", {2, 0.5f, 0}, {0.2f, 0.2f, 0.2f});
    object->transform().SetParent(&holder->transform(), true);
    object->AddComponent<RoomItem>();
    Step(5);  // settled: it has been looked at while resting
    (moveTheHolder ? holder : object)->transform().SetPosition({2, -50, 0});
    // A single frame must be enough to catch it, even though the lamp has no body and was at rest.
    Step();
    EXPECT_LT(glm::distance(object->transform().position(), ItemPickandPlace::FallbackSpawnPoint()), 1e-4f);
    engine::Destroy(holder);
    Step();
  }
}

// A carried item placed onto the marker of another item (a shelf), by the shelf's slot placement.
class SlotPlacementTest : public PremisesTest {
 protected:
  void SetUp() override {
    PremisesTest::SetUp();
    engine::GameObject* shelfObject = Box("Shelf", {0, 0.5f, 3}, {1, 1, 1});
    shelf = shelfObject->AddComponent<RoomItem>();
    marker = engine().CreateObject("Marker");
    // Just above the shelf, whose top is at y 1, and a separate object, so each test decides
    // whether the shelf knows it.
    marker->transform().SetPosition({0, 1.2f, 3});
    carried = Box("Vase", {2, 0.5f, 0}, {0.2f, 0.2f, 0.2f})->AddComponent<RoomItem>();
    carried->pickedPosition = {0, -0.2f, 0.6f};
    Step();
    carried->OnInteract();
    StepSeconds(0.6);
    // Fatal, since the tests are about an item that is already in the hand.
    ASSERT_EQ(carried->transform()->parent(), &hand->transform());
  }
  RoomItem* shelf = nullptr;
  RoomItem* carried = nullptr;
  engine::GameObject* marker = nullptr;
};

TEST_F(SlotPlacementTest, ThePlacedItemLeavesTheHandAndStaysOnTheMarkerWhenTheViewMoves) {
  shelf->indicator = {marker};
  // Called on the shelf, which takes whatever item is currently carried and sends it to its
  // marker.
  shelf->PlaceItem();
  EXPECT_FALSE(game->currentPicketItem);
  StepSeconds(0.6);
  // The view moves and turns, and the hand goes with it; an item still attached to the hand would
  // be dragged off the marker.
  view->transform().SetPosition({5, 1.5f, -5});
  LookAlong({1, 0, 0});
  Step();
  EXPECT_NE(carried->transform()->parent(), &hand->transform());
  EXPECT_LT(glm::distance(carried->transform()->position(), Vec3(0, 1.2f, 3)), 1e-4f);
}

TEST_F(SlotPlacementTest, WithoutAMarkerTheItemStaysInTheHand) {
  // Two ways of having no marker: an empty list and a list whose entry is null. The item stays
  // carried after the first, so the second case can use it as it is.
  for (const std::vector<engine::Ref<engine::GameObject>>& markers :
       {std::vector<engine::Ref<engine::GameObject>>{}, std::vector<engine::Ref<engine::GameObject>>{nullptr}}) {
    SCOPED_TRACE(markers.empty() ? "no entry" : "an empty entry");
    shelf->indicator = markers;
    shelf->PlaceItem();
    EXPECT_EQ(game->currentPicketItem.get(), carried->gameObject()) << "still carried";
    EXPECT_EQ(carried->transform()->parent(), &hand->transform());
  }
}

TEST_F(CarryTest, ARotationAxisOutsideTheThreeAxesTurnsAboutY) {
  // The odd axis goes in through scene JSON because the check happens while fields are read;
  // assigning the member directly would bypass it.
  const std::string scene =
      R"({"objects": [{"name": "Odd", "components": [{"type": "RoomItem", "rotationAxis": 7,
          "canPlaceDynamically": true}]}]})";
  std::string error;
  engine::LogCapture log;
  ASSERT_TRUE(engine::BuildSceneFromJson(engine(), "test", scene, error)) << error;
  auto* item = engine().Find("Odd")->GetComponent<RoomItem>();
  EXPECT_EQ(item->rotationAxis, ItemPickandPlace::ObjectRotationAxis::Y);
  EXPECT_TRUE(log.Contains("rotationAxis 7"));
  // A quarter turn that ends up about Y shows that the replaced axis is the one in use, not just
  // the one stored.
  item->currentRotation = 90;
  item->UpdatePreviewObjectRotation();
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(item->transform()->rotation()).y), 90, 1e-3f);
}

}  // namespace
