// The hover ray's changes of object, the tap dispatch table, and the placement rays' reach.
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "premises/room_item.h"
#include "premises_fixture.h"

using namespace game;
using engine::Vec3;
using testing_support::PremisesTest;

namespace {

// Sets up probe objects that write the calls they receive into a shared journal, then checks which
// calls arrive and in what order. Hover tests turn the view and step a frame so that the ray runs.
// Tap and placement tests call the interaction object directly. Setup gives the hover ray a reach
// of 5 and marks the game as started, without which hovering does nothing.
class InteractionTest : public PremisesTest {
 protected:
  void SetUp() override {
    PremisesTest::SetUp();
    interaction->envInteractionDistance = 5;
    interaction->StartGame(true);
  }
};

TEST_F(InteractionTest, MovingFromOneObjectToAnotherTurnsTheOldOffThenHoversTheNew) {
  Probe(Box("A", {0, 1.5f, 3}, {1, 1, 1}), "A");
  Probe(Box("B", {3, 1.5f, 0}, {1, 1, 1}), "B");
  LookAlong({0, 0, 1});
  Step();
  // Drops what the first look at A wrote, leaving just the calls made by the change of object.
  journal.clear();
  LookAlong({1, 0, 0});
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"A.TurnOffOutline", "B.OnHoverItems"}));
  journal.clear();
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"B.OnHoverItems"})) << "A hears nothing more";

  LookAlong({0, 0, -1});  // nothing there
  Step();
  EXPECT_EQ(journal.back(), "B.TurnOffOutline");
  EXPECT_FALSE(interaction->isAlreadyIntreact());
}

TEST_F(InteractionTest, ACollidersParentAnswersForItAndAToolExtendsTheReach) {
  engine::GameObject* cabinet = engine().CreateObject("Cabinet");
  Probe(cabinet, "Cabinet");
  engine::GameObject* door = Box("Door", {0, 1.5f, 7}, {1, 1, 1});
  // The door carries no probe; the hit on its collider has to be answered by the parent.
  door->transform().SetParent(&cabinet->transform());
  LookAlong({0, 0, 1});
  Step();
  EXPECT_TRUE(journal.empty()) << "6.5 away is beyond the reach of 5";
  // The tool's distance is added to the reach: 5 + 2 = 7, which covers the door's face at 6.5.
  interaction->SetToolDistance(2);
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"Cabinet.OnHoverItems"}));
  interaction->SetToolDistance(0);
  Step();
  EXPECT_EQ(journal.back(), "Cabinet.TurnOffOutline");
}

TEST_F(InteractionTest, HoveringWaitsForTheGameToStart) {
  Probe(Box("A", {0, 1.5f, 3}, {1, 1, 1}), "A");
  interaction->StartGame(false);
  LookAlong({0, 0, 1});
  Step(3);
  EXPECT_TRUE(journal.empty());
}

TEST_F(InteractionTest, TapDispatchFollowsTheHandsAndTheHoveredObject) {
  enum class Tool { None, Tagged, Other };
  struct Case {
    bool item;
    Tool tool;
    bool hovered;
    const char* expected;  // "interact", "throw" or "nothing"
  };
  // A tool with the Tool tag lets a hovered object take the tap and keeps the held item from being
  // thrown. With any other tool the held item is thrown, even while something is hovered.
  const Case cases[] = {
      {false, Tool::None, false, "nothing"},   {false, Tool::Tagged, true, "interact"},
      {false, Tool::None, true, "interact"},   {true, Tool::None, true, "interact"},
      {true, Tool::None, false, "throw"},      {true, Tool::Tagged, true, "interact"},
      {true, Tool::Tagged, false, "nothing"},  {true, Tool::Other, true, "throw"},
      {true, Tool::Other, false, "throw"},
  };
  engine::GameObject* target = engine().CreateObject("Target");
  testing_support::ProbeInteractable* probe = Probe(target, "Target");
  engine::GameObject* tool = engine().CreateObject("Broom");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.item << " tool " << static_cast<int>(c.tool) << " hovered "
                                    << c.hovered);
    journal.clear();
    // A fresh item for each case, because a throw changes its state and would carry over into the
    // next one.
    engine::GameObject* item = engine().CreateObject("Held");
    auto* held = item->AddComponent<RoomItem>();
    held->itemCondition = ItemPickandPlace::ItemState::ready;
    game->currentPicketItem = c.item ? item : nullptr;
    tool->tag = c.tool == Tool::Tagged ? "Tool" : "Untagged";
    game->currentPickedTool = c.tool == Tool::None ? nullptr : tool;
    interaction->SetCurrentInteractingObj(c.hovered ? probe : nullptr);

    interaction->OnInteract();

    const bool thrown = held->itemCondition == ItemPickandPlace::ItemState::throwing;
    const bool interacted = !journal.empty() && journal.back() == "Target.OnInteract";
    // A throw is recognised by the item's state and an interaction by the last journal entry;
    // neither means that the tap did nothing.
    const std::string outcome = thrown ? "throw" : interacted ? "interact" : "nothing";
    EXPECT_EQ(outcome, c.expected);
    engine::Destroy(item);
    Step();
  }
}

TEST_F(InteractionTest, PlacementRaysReachSevenUnitsInRayOrder) {
  // With the hover reach cut to 1, the wall is still hit at 6.8, so the placement rays have a
  // reach of their own.
  interaction->envInteractionDistance = 1;
  LookAlong({0, 0, 1});
  EXPECT_TRUE(interaction->GetItemPlacementColliders().empty());

  engine::GameObject* near = Box("Near", {0, 1.5f, 7.4f}, {10, 10, 0.2f});  // face at 7.3
  EXPECT_TRUE(interaction->GetItemPlacementColliders().empty()) << "7.3 is out of reach";
  near->transform().SetPosition({0, 1.5f, 6.9f});  // face at 6.8
  // The box was moved without a step, so the physics side must be told before rays are cast.
  engine::Physics::SyncTransforms();
  const auto hits = interaction->GetItemPlacementColliders();
  // A ray tilted by 30 degrees needs 6.8 / cos 30, about 7.85, to get to the wall, which is more
  // than 7.
  ASSERT_EQ(hits.size(), 1u) << "the tilted rays travel farther to the wall and miss it";
  EXPECT_NEAR(hits[0].hitPoint.z, 6.8f, 1e-3f);
  EXPECT_EQ(hits[0].hitCollider->gameObject(), near);

  engine::GameObject* floor = Box("Floor", {0, -0.1f, 0}, {20, 0.2f, 20});
  engine::Physics::SyncTransforms();
  const auto withFloor = interaction->GetItemPlacementColliders();
  ASSERT_EQ(withFloor.size(), 2u);
  // Hits come in the order of the rays, not by distance. From a height of 1.5 the downward ray
  // meets the floor after 3 units, nearer than the wall, and is still listed second.
  EXPECT_EQ(withFloor[0].hitCollider->gameObject(), near) << "straight ahead first";
  EXPECT_EQ(withFloor[1].hitCollider->gameObject(), floor) << "then the downward ray (+30 about world X)";
  EXPECT_NEAR(withFloor[1].hitPoint.z, 1.5f / std::tan(glm::radians(30.0f)), 1e-2f);
}

}  // namespace
