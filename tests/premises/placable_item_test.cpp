// Plain placeable items, proxies and slot markers: hovering and tapping with full or empty hands,
// arriving in the hand when bought, a proxy handing its tap to the real item, and a marker freed
// only by its own item.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "premises/indicator.h"
#include "premises/placable_item.h"
#include "premises/placed_item.h"
#include "premises_fixture.h"

using namespace game;
using engine::Vec3;
using testing_support::PremisesTest;

namespace {

// Builds items by hand in a small scene and calls their hover, tap, purchase and throw methods
// directly, then checks the shared state they meet in: the game's currently held item, the HUD
// texts and the item's saving record. Picking up and throwing finish over several frames, so a
// test has to step the engine before it looks at an item's parent. An item bought with empty hands
// is the exception and is in place at once.
class PlacableItemTest : public PremisesTest {
 protected:
  // With free true the item goes into free placement when tapped, and with free false into the
  // hand. The final step gives the new components a frame before a test uses them.
  PlacableItem* Item(bool free) {
    engine::GameObject* object = Box("Plant", {0, 0.3f, 2}, {0.5f, 0.6f, 0.5f});
    object->AddComponent<engine::Rigidbody>();
    auto* item = object->AddComponent<PlacableItem>();
    item->itemName = "Potted Plant";
    item->canPlaceDynamically = free;
    item->placableTags = {"Floor"};
    item->pickedPosition = {0.1f, -0.2f, 0.5f};
    item->camChildScale = 0.5f;
    item->itemsSavingProps = std::make_shared<ItemSavingProps>();
    Step();
    return item;
  }
  engine::GameObject* Held() const { return game->currentPicketItem.get(); }
};

}  // namespace

TEST_F(PlacableItemTest, HoverAndTapActOnlyWithEmptyHands) {
  PlacableItem* item = Item(false);
  engine::GameObject* tool = engine().CreateObject("Hammer");
  struct Case {
    const char* what;
    bool holdTool;
    const char* label;
    bool picked;
  };
  // The refused case runs first, because the accepted one leaves the item in the hand.
  for (const Case& c : std::vector<Case>{{"tool held", true, "", false}, {"empty hands", false, "Tap To Pick Potted Plant", true}}) {
    SCOPED_TRACE(c.what);
    // Blanks the label, so the empty text expected with a tool held cannot be left over from
    // earlier.
    hud->DisplayHoverObjectName("", false, HoverInstructionType::Unknown);
    game->currentPickedTool = c.holdTool ? tool : nullptr;
    item->OnHoverItems();
    EXPECT_EQ(hud->messages.hoverItemNameText.text, c.label);
    item->OnInteract();
    EXPECT_EQ(Held() == item->gameObject(), c.picked);
    if (!c.picked) {
      EXPECT_EQ(hud->messages.instructionsText.text, PlacableItem::kAlreadySelected);
    }
  }
  // The carry is a transition, so the parent is checked only after 40 frames.
  Step(40);
  EXPECT_EQ(item->transform()->parent(), &hand->transform()) << "carried in the hand";
}

TEST_F(PlacableItemTest, PickingUpAPlacedItemClearsItsAreaMarkButNotItsLastPose) {
  PlacableItem* item = Item(true);
  item->itemsSavingProps->isPlacedRight = true;
  item->OnInteract();
  EXPECT_TRUE(item->isObjectInteracting);
  // The record has no area yet, so the first pick-up keeps the flag, and with it the pose a save
  // would use.
  EXPECT_TRUE(item->itemsSavingProps->isPlacedRight) << "no area mark: the last set-down pose stays";
  item->ThrowPickedObjects();
  item->itemsSavingProps->placedAreaId = 2;
  // A throw first returns the item to the hand and lets go of it frames later. These steps let
  // that finish, so the next tap is a new pick-up, this time with area 2 to clear.
  Step(4);
  item->OnInteract();
  EXPECT_FALSE(item->itemsSavingProps->isPlacedRight);
  EXPECT_EQ(item->itemsSavingProps->placedAreaId, -1);
}

TEST_F(PlacableItemTest, ABoughtItemArrivesInTheHandAtOnceOrIsRefusedWithFullHands) {
  PlacableItem* other = Item(false);
  other->OnInteract();
  PlacableItem* bought = Item(false);
  bought->OnNewSpawnItem();
  EXPECT_EQ(hud->messages.instructionsText.text, PlacableItem::kAlreadyPicked);
  EXPECT_EQ(Held(), other->gameObject());
  // Empties the hand by clearing the reference alone; the first item is not thrown.
  game->currentPicketItem = nullptr;
  bought->OnNewSpawnItem();
  EXPECT_EQ(Held(), bought->gameObject());
  EXPECT_EQ(bought->transform()->parent(), &hand->transform());
  // No frame has passed since the purchase, so matching pickedPosition exactly shows that the item
  // did not glide there.
  EXPECT_EQ(bought->transform()->localPosition, Vec3(0.1f, -0.2f, 0.5f)) << "no transition";
  EXPECT_TRUE(bought->gameObject()->GetComponent<engine::Rigidbody>()->isKinematic);
}

TEST_F(PlacableItemTest, AGhostTappedAwayIsThrownFromTheHand) {
  PlacableItem* item = Item(true);
  item->OnInteract();
  Step(2);
  item->ThrowPickedObjects();
  EXPECT_FALSE(item->isObjectInteracting);
  EXPECT_EQ(item->transform()->parent(), &hand->transform()) << "back in the hand pose first";
  Step(3);
  EXPECT_EQ(item->transform()->parent(), nullptr) << "then thrown two frames later";
  EXPECT_EQ(Held(), nullptr);
}

TEST_F(PlacableItemTest, AProxyHandsItsTapToTheRealItemAndHides) {
  PlacableItem* item = Item(false);
  engine::GameObject* proxyObject = Box("PlantProxy", {0, 0.3f, 2}, {0.6f, 0.7f, 0.6f});
  auto* proxy = proxyObject->AddComponent<PlacedItem>();
  // The proxy has no name or record of its own here. Its hover text and its tap both go through
  // this reference to the real item.
  proxy->placingItem = item->gameObject();
  proxy->OnHoverItems();
  EXPECT_EQ(hud->messages.hoverItemNameText.text, "Tap To Pick Potted Plant");
  proxy->OnInteract();
  EXPECT_EQ(Held(), item->gameObject());
  EXPECT_FALSE(proxyObject->activeSelf());
  EXPECT_FALSE(hud->messages.hoverItemNameText.shown);
}

TEST_F(PlacableItemTest, AMarkerIsFreedOnlyByItsOwnItemOrByNone) {
  auto* marker = engine().CreateObject("Marker")->AddComponent<Indicator>();
  engine::GameObject* mine = engine().CreateObject("Mine");
  engine::GameObject* other = engine().CreateObject("Other");
  struct Case {
    engine::GameObject* held;
    bool freed;
  };
  // The refused case leaves the marker occupied by the same item that the next case puts in it, so
  // one marker can serve all three.
  for (const Case& c : std::vector<Case>{{other, false}, {mine, true}, {nullptr, true}}) {
    marker->OnOccupyIndicator(mine);
    EXPECT_TRUE(marker->IsAlreadyOccupied());
    EXPECT_FALSE(marker->gameObject()->activeSelf());
    // Another item must not free the slot, while null frees it whoever occupies it.
    marker->ResetIndicator(c.held);
    EXPECT_EQ(!marker->isOccupied, c.freed);
    // Asking for the marker to be shown is not enough: it stays hidden while the slot is still
    // occupied.
    marker->EnableIndicator();
    EXPECT_EQ(marker->gameObject()->activeSelf(), c.freed) << "shown again only when free";
  }
}
