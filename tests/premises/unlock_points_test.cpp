// The unlock points that only tell the player something, and the bank's own point, in the real
// game scene: their hover lines and what a tap does.
#include <gtest/gtest.h>

#include "premises/player_interaction.h"
#include "premises/upcoming_collider.h"
#include "support/bank_scene_test.h"

using namespace game;
using testing_support::BankSceneTest;

namespace {

// Checks the unlock points from two sides: the hover line, icon and interact button each one
// shows, and what a tap on the message-only points says. The first test calls the hover directly
// on the point's component, while the second goes through Tap and then reads the popup, the
// message and the bank's record. Both start the game first and reset the HUD parts that an earlier
// round could have left set.
TEST_F(BankSceneTest, EachPointShowsItsHoverLineAndIconWhenTheCrosshairRestsOnIt) {
  StartGame();
  struct Case {
    const char* point;
    const char* line;
    const char* icon;  // "" for none
    bool interact;
  };
  const Case cases[] = {
      {"BankSign", "Unlock Bank!", "General", true},
      {"CounterUnlock_1", "Unlock Bank Cash Counter!", "", true},
      {"VaultUnlockPoint", "Unlock Vault!", "General", true},
      {"UpcomingAreaUnlockPoint", "Area Locked!", "Warning", false},
      {"FuelUnlockPoint", "Unlock Fuel Machine!", "Warning", true},
      {"SuperStoreUnlockPoint", "Unlock Super Market!", "General", true},
  };
  for (const Case& c : cases) {
    // Hidden before each point, so a shown button can only come from this hover. The line needs no
    // reset, as no two cases expect the same one.
    Hud().messages.pickButton.SetShown(false);
    // Relies on the interactable being the object's first component; with another one in front the
    // cast gives null and the assertion stops the test.
    auto* point = dynamic_cast<InteractableObjects*>(engine().Find(c.point)->components().front().get());
    ASSERT_NE(point, nullptr) << c.point;
    point->OnHoverItems();
    EXPECT_EQ(Hud().messages.hoverItemNameText.text, c.line);
    EXPECT_EQ(Hud().messages.hoverIcon.shown, *c.icon != 0) << c.point;
    // Where no icon is expected the name is not compared, since it may still be the one set by the
    // point before.
    if (*c.icon) {
      EXPECT_EQ(Hud().messages.hoverIconName, c.icon) << c.point;
    }
    EXPECT_EQ(Hud().messages.pickButton.shown, c.interact) << c.point;
  }
}

TEST_F(BankSceneTest, TheMessagePointsTellAndUnlockNothing) {
  StartGame();
  ASSERT_EQ(Tap("VaultUnlockPoint"), "");
  EXPECT_EQ(Popup(), "Vault Will Unlock At Level 25");
  EXPECT_TRUE(Tap("FuelUnlockPoint").empty());
  EXPECT_TRUE(Tap("SuperStoreUnlockPoint").empty());

  auto* upcoming = engine().Find("UpcomingAreaUnlockPoint")->GetComponent<UpcomingCollider>();
  EXPECT_EQ(upcoming->requiredLevel, 22);
  // One level below the requirement, the requirement itself and one above it: 21 stays silent, 22
  // already gets the message.
  for (int level : {21, 22, 30}) {
    // Otherwise the text from level 22 would still be there to satisfy the check at level 30.
    Hud().messages.instructionsText.text.clear();
    Player().playerLevel = level;
    ASSERT_EQ(Tap("UpcomingAreaUnlockPoint"), "");
    EXPECT_EQ(Message(), level >= 22 ? "Coming Soon!" : "") << level;
  }
  EXPECT_FALSE(Record().isBankPurchased);
}

}  // namespace
