// The hand tools in the real game scene: reach rows, the interact button's tool actions, the paint
// brush's auto-use switch, and what the scene's tools carry.
#include <gtest/gtest.h>

#include "core/game_controller.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "premises/paint_brush_tool.h"
#include "premises/player_interaction.h"
#include "premises/tools_manager.h"
#include "support/bank_scene_test.h"

using namespace game;

namespace {

// Runs the tools through the HUD and the ToolsManager as the started game sets them up. Clicking a
// tool's button makes it the held one, kept in GameController, and the interact button then acts
// on whatever is held. Tests read the effect from the animator, the HUD's state and the log. Reach
// is read from PlayerInteraction, where selecting a tool leaves its bonus distance.
class HandToolsTest : public testing_support::BankSceneTest {
 protected:
  void SetUp() override {
    BankSceneTest::SetUp();
    StartGame();
  }
  ToolsManager& Tools() { return *ToolsManager::instance; }
  engine::GameObject* Tool(const char* name) {
    // Looks the tool up by name below the hand's tool parent; an unknown name gives null.
    engine::Transform* t = GameController::instance->toolParent->transform().Find(name);
    return t ? t->gameObject() : nullptr;
  }
  engine::GameObject* Held() { return GameController::instance->currentPickedTool.get(); }
  // Has no null check, so it is only for tests where the scene is known to carry the brush.
  PaintBrushTool& Brush() { return *Tool("Paint Brush")->GetComponent<PaintBrushTool>(); }
  float Reach() { return PlayerInteraction::instance->toolDistance; }
};

TEST_F(HandToolsTest, EveryToolTheHudNamesIsInTheHandTaggedWithAnAction) {
  for (const char* name : {"Dust Bin", "Brush", "Hammer", "Paint Brush"}) {
    engine::GameObject* tool = Tool(name);
    ASSERT_NE(tool, nullptr) << name;
    EXPECT_TRUE(tool->CompareTag("Tool")) << name;
    EXPECT_FALSE(tool->activeSelf()) << name << " starts put away";
    Hud().tools.OnClickToolsButton(name);
    EXPECT_EQ(Held(), tool) << name;
    EXPECT_TRUE(tool->activeSelf()) << name;
    // From the second round on, the tool picked before is still out when the button is clicked, so
    // this also proves that switching puts it away.
    for (const char* other : {"Dust Bin", "Brush", "Hammer", "Paint Brush"})
      if (std::string(other) != name) {
        EXPECT_FALSE(Tool(other)->activeSelf()) << other << " hidden while " << name;
      }
  }
}

TEST_F(HandToolsTest, ReachIsTheFirstMatchingRowOrNothing) {
  struct Case {
    std::vector<ToolsManager::ToolsInteractionDistance> rows;
    float reach;
  };
  // In order: no rows, a row for another tool only, one match, and two matches, where the first,
  // 0.75, wins over the later and longer 3.
  const Case cases[] = {
      {{}, 0},
      {{{"Hammer", 2}}, 0},
      {{{"Dust Bin", 1.5f}}, 1.5f},
      {{{"Hammer", 2}, {"Dust Bin", 0.75f}, {"Dust Bin", 3}}, 0.75f},
  };
  for (const Case& c : cases) {
    // Replaces the scene's own rows, so the result depends on this case alone.
    Tools().toolsDistance = c.rows;
    Tools().SelectTool(Tool("Dust Bin"));
    EXPECT_FLOAT_EQ(Reach(), c.reach) << c.rows.size() << " rows";
    Tools().DeactivateAllTools();
    EXPECT_FLOAT_EQ(Reach(), 0) << "putting tools away drops the bonus";
    EXPECT_EQ(Held(), nullptr);
  }
}

TEST_F(HandToolsTest, UntaggedOrMissingToolsAndEmptyHandsOnlyLog) {
  engine::LogCapture log;
  // Has the name of a real tool but not its tag, which shows that the name alone does not make an
  // object a tool.
  engine::GameObject* stray = engine().CreateObject("Dust Bin");
  Tools().SelectTool(stray);
  Tools().SelectTool(nullptr);
  // One entry for each of the two refused calls, the untagged object and the null.
  EXPECT_EQ(log.Count("Invalid tool selected."), 2);
  EXPECT_EQ(Held(), nullptr);
  Hud().tools.OnInteractBtnPressed();
  EXPECT_EQ(log.Count("No valid tool selected for action."), 1);
}

TEST_F(HandToolsTest, TheInteractButtonSwingsTheHeldTool) {
  struct Case {
    const char* tool;
    const char* trigger;
  };
  for (const Case& c : {Case{"Dust Bin", "DustBinHit"}, Case{"Brush", "PlayBrush"}, Case{"Hammer", "PlayHammer"}}) {
    Hud().tools.OnClickToolsButton(c.tool);
    auto* animator = Tool(c.tool)->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr) << c.tool;
    // No frame runs between the press and the check, so the trigger is read just as the press left
    // it.
    Hud().tools.OnInteractBtnPressed();
    EXPECT_TRUE(animator->IsTriggerSet(c.trigger)) << c.tool;
  }
}

TEST_F(HandToolsTest, PaintBrushTogglesAutoUseOnlyWithPaintLeft) {
  Hud().tools.OnClickToolsButton("Paint Brush");
  ASSERT_EQ(Held(), Tool("Paint Brush"));
  EXPECT_TRUE(Hud().tools.paintCountContainer.shown);
  auto* animator = Tool("Paint Brush")->GetComponent<engine::Animator>();

  // Any count above 0 will do; the press is refused only when the paint has run out.
  Brush().paintCount = 3;
  Hud().tools.OnInteractBtnPressed();
  EXPECT_TRUE(Tools().isAutoUse);
  EXPECT_TRUE(animator->GetBool("PaintHit"));
  // The button's colour mirrors the switch: green while auto-use is on, white when it is off.
  EXPECT_EQ(Hud().messages.pickButtonColor, (engine::Color{0, 1, 0, 1}));
  Hud().tools.OnInteractBtnPressed();
  EXPECT_FALSE(Tools().isAutoUse);
  EXPECT_FALSE(animator->GetBool("PaintHit"));
  EXPECT_EQ(Hud().messages.pickButtonColor, (engine::Color{1, 1, 1, 1}));

  // Switching it on first matters: if the refused press still toggled, the flag would end up false
  // and the check below would notice.
  Hud().tools.OnInteractBtnPressed();  // on again, then the paint is emptied
  Hud().tools.OnPressResetPaint();
  Hud().tools.OnInteractBtnPressed();
  EXPECT_EQ(Message(), "Paint is empty, buy a new one");
  EXPECT_TRUE(Tools().isAutoUse) << "an empty brush leaves the switch alone";

  Hud().tools.OnClickToolsButton("Dust Bin");
  EXPECT_FALSE(Hud().tools.paintCountContainer.shown) << "the dust bin hides the brush's counter";
  // The flag is still on from the brush. With the dust bin in hand the request to switch it off is
  // ignored, so it stays true.
  Tools().SetAutoUseButton(false);
  EXPECT_TRUE(Tools().isAutoUse) << "only the held brush switches auto-use";
}

}  // namespace
