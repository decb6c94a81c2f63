// The mess outside the bank in the real game scene: what each kind says for each tool in the hand,
// removal with the right tool, and the supermarket's count of its own mess.
#include <gtest/gtest.h>

#include "core/game_controller.h"
#include "engine/core/log.h"
#include "engine/graphics/outline.h"
#include "engine/graphics/particle_system.h"
#include "premises/player_interaction.h"
#include "premises/removable_mess.h"
#include "store/super_store_manager.h"
#include "support/bank_scene_test.h"

using namespace game;

namespace {

// Puts a tool in the player's hand, rests the crosshair on a piece of mess or taps it, and reads
// the outcome from the HUD, the store's counters and the logged events. Hold comes first in each
// round because it also clears the texts and the button, so what is read afterwards was written by
// the hover or tap under test. The supermarket's counters build up during a test and are therefore
// compared as differences or in a known order.
class RemovableMessTest : public testing_support::BankSceneTest {
 protected:
  void SetUp() override {
    BankSceneTest::SetUp();
    StartGame();
    ASSERT_NE(SuperStoreManager::instance, nullptr);
  }
  // A null tool leaves the hands empty. The texts are cleared after the tool change, so anything
  // the tool buttons write is wiped as well.
  void Hold(const char* tool) {
    Hud().tools.OnPressDeactivateAllToolsButton();
    if (tool) Hud().tools.OnClickToolsButton(tool);
    Hud().messages.instructionsText.text.clear();
    Hud().messages.hoverItemNameText.text.clear();
    Hud().messages.pickButton.SetShown(false);
  }
  // One frame of the crosshair resting on the piece; returns the hover line.
  const std::string& Hover(engine::GameObject* mess) {
    InteractableObjects* target = nullptr;
    // The interactable is found by its interface, whatever the concrete class, and the first match
    // wins. The object must carry one, since the result is used without a null check.
    for (auto& c : mess->components())
      if ((target = dynamic_cast<InteractableObjects*>(c.get()))) break;
    PlayerInteraction::instance->SetCurrentInteractingObj(target);
    target->OnHoverItems();
    // A reference to the live HUD text, so it changes with the next hover; compare or copy it at
    // once.
    return Hud().messages.hoverItemNameText.text;
  }
  SuperStoreManager& Store() { return *SuperStoreManager::instance; }
  // The sum over trash, dust and boards, so a piece counted under any of the three shows as a step
  // of one.
  int StoreCount() {
    return Store().storeData->trashPickedCounter + Store().storeData->dustRemovedCounter + Store().storeData->doorWoodsRemovedCounter;
  }
};

// One row for each sort of mess. The hover and tap texts are split by what is in the hand:
// nothing, the right tool or another one. There is no tap text for the right tool because that tap
// must leave the message empty.
struct Kind {
  const char* object;
  const char* right;  // the tool that removes it
  const char* other;  // a tool that does not
  const char* hoverNone, *hoverRight, *hoverOther;
  const char* tapNone, *tapOther;
};

// The texts are compared letter for letter, so differences such as "Dustbin" and "Dust Bin" or
// "Stains" and "Dust" matter. A plank or board shows its name whatever the tool, so its three
// hover texts are the same.
const Kind kKinds[] = {
    {"KerbTrash_0", "Dust Bin", "Hammer", "Select Dustbin To Remove Trash!", "Tap To Remove Trash!",
     "Select Dust Bin to Remove Trash!", "Use Dustbin To Remove Trash Items!", "Use Dustbin To Remove Trash Items!"},
    {"StoreTrash_0", "Dust Bin", "Hammer", "Select Dustbin To Remove Trash!", "Tap To Remove Trash!",
     "Select Dust Bin to Remove Trash!", "Use Dustbin To Remove Items!", "Pick Dust Bin to remove trash"},
    {"KerbStain_0", "Brush", "Dust Bin", "Select Mop To Remove Dust!", "Tap To Remove Dust!",
     "Select Mop To Remove Dust!", "Pick Mop to remove Stains", "Pick Mop to Remove Stains"},
    {"StoreDust_0", "Brush", "Hammer", "Select Mop To Remove Dust!", "Tap To Remove Dust!",
     "Pick Mop To Remove Dust!", "Pick Mop to remove Dust", "Pick Mop to Remove Dust"},
    {"LoosePlank_0", "Hammer", "Brush", "Loose Plank", "Loose Plank", "Loose Plank", "Pick hammer to remove wood",
     "Pick hammer to remove wood"},
    {"StoreDoorBoard_0", "Hammer", "Brush", "Wooden Board", "Wooden Board", "Wooden Board",
     "Pick hammer to remove wood", "Pick hammer to remove wood"},
};

TEST_F(RemovableMessTest, EachKindSaysWhichToolItNeedsAndOnlyThatToolRemovesIt) {
  for (const Kind& k : kKinds) {
    engine::GameObject* mess = engine().Find(k.object);
    ASSERT_NE(mess, nullptr) << k.object;
    struct Try {
      const char* tool;
      const char* hover;
      const char* message;
    };
    // The tries that must fail come first, because the right tool takes the piece out of the
    // scene. For KerbStain_0 these are empty hands and then the Dust Bin.
    for (const Try& t : {Try{nullptr, k.hoverNone, k.tapNone}, Try{k.other, k.hoverOther, k.tapOther}}) {
      Hold(t.tool);
      const char* with = t.tool ? t.tool : "empty hands";
      EXPECT_EQ(Hover(mess), t.hover) << k.object << " with " << with;
      EXPECT_TRUE(mess->GetComponent<engine::Outline>()->enabled()) << k.object << " with " << with;
      ASSERT_EQ(Tap(k.object), "");
      EXPECT_EQ(Message(), t.message) << k.object << " with " << with;
      EXPECT_TRUE(mess->activeSelf()) << k.object << " stays with " << with;
    }
    Hold(k.right);
    // Read just before the tap, since the store pieces of earlier rows have already raised the
    // counters.
    const int before = StoreCount();
    EXPECT_EQ(Hover(mess), k.hoverRight) << k.object;
    EXPECT_TRUE(Hud().messages.pickButton.shown) << k.object << " offers the interact button";
    ASSERT_EQ(Tap(k.object), "");
    EXPECT_EQ(Message(), "") << k.object;
    EXPECT_FALSE(mess->activeSelf()) << k.object << " is cleared by the " << k.right;
    // The prefix of the object's name tells whose mess it is: StoreTrash_0 must add 1, KerbTrash_0
    // and LoosePlank_0 must add 0.
    EXPECT_EQ(StoreCount() - before, std::string(k.object).starts_with("Store") ? 1 : 0) << k.object;
  }
}

TEST_F(RemovableMessTest, RemovalBurstsDustWhereThePieceWasAndPulsesLightly) {
  engine::GameObject* board = engine().Find("StoreDoorBoard_1");
  ASSERT_NE(board, nullptr);
  auto& burst = PlayerInteraction::instance->dustParticle;
  ASSERT_TRUE(burst);
  Hold("Hammer");
  engine::LogCapture log;
  ASSERT_EQ(Tap("StoreDoorBoard_1"), "");
  EXPECT_FALSE(board->activeSelf());
  EXPECT_TRUE(burst->isPlaying());
  // The piece is deactivated and not destroyed, so its position can still be read after the
  // removal.
  const engine::Vec3 at = burst->transform()->position(), want = board->transform().position();
  EXPECT_NEAR(at.x, want.x, 1e-4);
  EXPECT_NEAR(at.y, want.y, 1e-4);
  EXPECT_NEAR(at.z, want.z, 1e-4);
  // The log line is the only trace of the pulse that the test can observe.
  EXPECT_TRUE(log.Contains("light pulse skipped"));
}

TEST_F(RemovableMessTest, OnlyTheSupermarketsMessIsCountedAndEachCountGoesOutAsAnEvent) {
  // A board of a room, not of the supermarket, goes without a report.
  engine::GameObject* roomBoard = engine().Find("StoreDoorBoard_1");
  // Changed before the tap, so the same kind of board now belongs to a room. The object's name
  // still begins with "Store", which shows that the count follows this field.
  roomBoard->GetComponent<RemovableWoods>()->relatedTo = ObjectRelavance::Room;
  Hold("Hammer");
  ASSERT_EQ(Tap("StoreDoorBoard_1"), "");
  EXPECT_FALSE(roomBoard->activeSelf());
  EXPECT_EQ(Store().storeData->doorWoodsRemovedCounter, 0);

  ASSERT_EQ(Tap("StoreDoorBoard_0"), "");
  // The other board still belongs to the supermarket, so the counter goes from 0 to 1 and the
  // event name ends in that 1.
  EXPECT_EQ(Store().storeData->doorWoodsRemovedCounter, 1);
  EXPECT_EQ(Events("StoreWoodRmv1"), 1);
  Hold("Dust Bin");
  ASSERT_EQ(Tap("StoreTrash_0"), "");
  ASSERT_EQ(Tap("StoreTrash_1"), "");
  EXPECT_EQ(Store().storeData->trashPickedCounter, 2);
  // Two pieces make two events, and the number at the end of the name follows the count, so both
  // names are added up.
  EXPECT_EQ(Events("StoreTrashRmv1") + Events("StoreTrashRmv2"), 2);
  Hold("Brush");
  ASSERT_EQ(Tap("StoreDust_0"), "");
  EXPECT_EQ(Store().storeData->dustRemovedCounter, 1);
  EXPECT_EQ(Events("StoreDustRmv1"), 1);
}

TEST_F(RemovableMessTest, CarryingAnItemHidesTheToolHintsButNotABoardsName) {
  engine::GameObject* box = engine().CreateObject("CarriedBox");
  // Sets the carried item directly, without a pick-up in the scene, because the hover code only
  // needs to see that something is held.
  GameController::instance->UpdateCurrentPickedItem(box);
  Hold(nullptr);
  engine::GameObject* dust = engine().Find("StoreDust_0");
  EXPECT_EQ(Hover(dust), "");
  // With the hands full the dust gets no outline either, whereas the board below keeps both its
  // name and its outline.
  EXPECT_FALSE(dust->GetComponent<engine::Outline>()->enabled());
  engine::GameObject* board = engine().Find("StoreDoorBoard_0");
  EXPECT_EQ(Hover(board), "Wooden Board");
  EXPECT_FALSE(Hud().messages.hoverIcon.shown) << "a board's name goes without an icon";
  EXPECT_TRUE(board->GetComponent<engine::Outline>()->enabled());
  // Puts the hands back to empty, so the controller does not go on holding the test's box.
  GameController::instance->UpdateCurrentPickedItem(nullptr);
}

}  // namespace
