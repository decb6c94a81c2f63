// The office computer's upgrades tab in the real game scene: its two categories built at HUD
// set-up, opening them by a person's presses, the locked rows, and the grid's sizing rule.
#include <gtest/gtest.h>

#include "core/player_data_manager.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/game_scene_test.h"
#include "ui/game_tutorial_manager.h"
#include "ui/panel_building.h"
#include "ui/upgrades_ui_manager.h"

using namespace game;

namespace {

class UpgradesPanelTest : public testing_support::GameSceneTest {
 protected:
  // Brings the game to the open tab through the computer itself. The player is moved before the
  // tap because the computer has to be in reach, and the frames between the commands give the tap
  // and the press time to take effect before anything is checked.
  void OpenUpgradesTab() {
    StartGame();
    GameTutorialManager::instance->isTutorialComplete = true;
    MovePlayerTo({-16.5f, 0, -2});  // in reach of the office computer
    Run("tap OfficePC\nframes 2\npress Tab_Upgrades\nframes 3\n");
  }
  UpgradesUIManager& Upgrades() { return *UpgradesUIManager::instance; }
  // Uses at, so a category that was not built throws instead of reading past the end of the list.
  CategoryPanel& Category(size_t i) { return Upgrades().upgradeCategories.at(i); }
  // Asks about the whole hierarchy: a panel that is itself active but sits under a hidden parent
  // counts as not shown, and so does an empty reference.
  static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
  // Relies on the button's text being on its first child; the label checks break if another child
  // is put before it.
  static std::string Label(const engine::Ref<engine::GameObject>& button) {
    return button->transform().GetChild(0)->gameObject()->GetComponent<engine::Text>()->text;
  }
  // Goes from the category's first sub-panel down two levels of first children to the object whose
  // children are the rows.
  engine::Transform* Grid(size_t category) {
    return Category(category).subPanelRefs.at(0).storePanel->transform().GetChild(0)->GetChild(0);
  }
};

// Follows one visit to the tab: the state on opening, a press on a row, a change of category, then
// leaving and returning. Each part starts from the state left by the one before, so their order
// matters. In a row, child 1 is the status holder; its child 0 is the lock mark and its child 1
// the button, whose first child holds the text.
TEST_F(UpgradesPanelTest, TheTabOpensMotelRoomsWithEveryRowLockedAndGasStationSwapsIn) {
  OpenUpgradesTab();
  ASSERT_EQ(Upgrades().upgradeCategories.size(), 2u);
  EXPECT_EQ(Label(Category(0).panelRefs.storeBtn), "Motel");
  EXPECT_EQ(Label(Category(1).panelRefs.storeBtn), "Gas Station");
  EXPECT_EQ(Category(0).panelRefs.storePanel->name, "Motel_Panel");
  EXPECT_EQ(Category(1).panelRefs.storePanel->name, "GasStation_Panel");
  EXPECT_EQ(Category(0).subPanelRefs.at(0).storePanel->name, "Rooms_Panel");
  EXPECT_EQ(Category(1).subPanelRefs.at(0).storeBtn->name, "Filling Machines");

  EXPECT_EQ(Upgrades().currentUpgrdCat, 0);
  EXPECT_EQ(Upgrades().currentSubCat, 0);
  EXPECT_TRUE(Shown(Category(0).subPanelRefs.at(0).storePanel));
  engine::Transform* rows = Grid(0);
  // Without rows the loop below would pass having checked nothing.
  ASSERT_GT(rows->childCount(), 0) << "the authored rows";
  for (engine::Transform* row : rows->children()) {
    engine::Transform* status = row->GetChild(1);
    EXPECT_TRUE(status->GetChild(0)->gameObject()->activeInHierarchy()) << "lock mark on " << row->gameObject()->name;
    EXPECT_EQ(status->GetChild(1)->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text, "");
  }
  // A row's button only shows the row as still to be bought.
  ASSERT_TRUE(FingerPress(*rows->GetChild(1)->GetChild(1)->GetChild(1)->gameObject()));
  // The press turns the empty text into "Purchase", while the lock mark checked next stays on.
  EXPECT_EQ(rows->GetChild(1)->GetChild(1)->GetChild(1)->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text, "Purchase");
  EXPECT_TRUE(rows->GetChild(1)->GetChild(1)->GetChild(0)->gameObject()->activeInHierarchy());
  // The baseline for the last check of this test: if reopening the tab built its buttons a second
  // time, the count would rise above this.
  const int objectsAfterFirstOpen = static_cast<int>(engine().FindObjectsOfType<engine::Button>(true).size());

  ASSERT_TRUE(FingerPress(*Category(1).panelRefs.storeBtn));
  EXPECT_FALSE(Shown(Category(0).panelRefs.storePanel));
  EXPECT_FALSE(Shown(Category(0).subPanelRefs.at(0).storePanel));
  // The sub-category button left behind can be pressed again, while the one now open is switched
  // off, so the two must change together.
  EXPECT_TRUE(Category(0).subPanelRefs.at(0).storeBtn->GetComponent<engine::Button>()->interactable);
  EXPECT_TRUE(Shown(Category(1).subPanelRefs.at(0).storePanel));
  EXPECT_FALSE(Category(1).subPanelRefs.at(0).storeBtn->GetComponent<engine::Button>()->interactable)
      << "the open sub-category's button cannot be pressed again";
  const auto& looks = Upgrades().upgrdCatBtnTxts;
  ASSERT_EQ(looks.size(), 2u);
  // After the swap the closed category's label has colour 0 and the open one's has colour 1.
  EXPECT_EQ(Category(0).panelRefs.storeBtn->transform().GetChild(0)->gameObject()->GetComponent<engine::Text>()->color.get(), looks[0]);
  EXPECT_EQ(Category(1).panelRefs.storeBtn->transform().GetChild(0)->gameObject()->GetComponent<engine::Text>()->color.get(), looks[1]);

  // Opening the tab again asks for the first category, building nothing new.
  Run("press Tab_Home\nframes 2\npress Tab_Upgrades\nframes 2\npress Tab_Home\nframes 2\npress Tab_Upgrades\nframes 2\n");
  EXPECT_EQ(Upgrades().currentUpgrdCat, 0);
  EXPECT_TRUE(Shown(Category(0).subPanelRefs.at(0).storePanel));
  EXPECT_EQ(static_cast<int>(engine().FindObjectsOfType<engine::Button>(true).size()), objectsAfterFirstOpen);
}

// n cells take n widths but n - 1 gaps. With cells of 100 and gaps of 20, four need 4 x 100 + 3 x
// 20 = 460, so a width of 459 drops to three columns.
TEST(UpgradesGrid, ColumnsFitWholeStepsAndOneLastCellWithoutItsSpacing) {
  struct Case {
    float width, cell, spacing;
    int columns;
  };
  const Case cases[] = {
      {460, 100, 20, 4},  // 3 whole steps, and 100 + 3 x 120 = 460 fits one more
      {500, 100, 20, 4},  // 4 whole steps, and 100 + 4 x 120 = 580 does not fit
      {459, 100, 20, 3},
      {60, 100, 20, 1},   // narrower than one cell: still one column
      {460, 0, 0, 1},     // cells of no width: no division by zero
  };
  for (const Case& c : cases) EXPECT_EQ(GridColumns(c.width, c.cell, c.spacing), c.columns) << c.width;
}

// Sets the layout by hand so the expected heights do not depend on the authored sizes, then
// measures the grid empty and with 25 cells.
TEST_F(UpgradesPanelTest, TheGridTakesItsRowsOfCellsPlusTheTopPadding) {
  OpenUpgradesTab();
  engine::Transform* grid = Grid(0);
  auto* layout = grid->gameObject()->GetComponent<engine::GridLayoutGroup>();
  auto* rt = engine::RectTransform::Of(*grid->gameObject());
  layout->cellSize = engine::Vec2{100, 100};
  layout->spacing = engine::Vec2{20, 10};
  layout->padding = engine::RectOffset{0, 0, 8, 0};
  // Makes the width 460 whatever share of it comes from the anchors. If the size is 400 with a
  // sizeDelta of 100, the new delta is 460 - 400 + 100 = 160, which adds the missing 60. At this
  // width four columns fit.
  rt->sizeDelta.Set(0, 460 - rt->size().x + rt->sizeDelta[0]);
  // The resizing runs as a routine, so frames must pass before the height is read.
  auto fit = [&] {
    Upgrades().StartRoutine(UpdateItemsScrollerPanel(layout));
    Step(2);
    return rt->size().y;
  };
  while (grid->childCount() > 0) grid->GetChild(0)->SetParent(nullptr);
  EXPECT_FLOAT_EQ(fit(), 8) << "an empty grid";
  for (int i = 0; i < 25; ++i) engine().CreateObject("Cell")->AddComponent<engine::RectTransform>()->transform()->SetParent(grid);
  // 25 cells in four columns fill six rows and start a seventh. Each row counts 100 + 10, the last
  // one's spacing included, so the height is 770 + 8 = 778.
  EXPECT_FLOAT_EQ(fit(), 7 * 110 + 8);
}

}  // namespace
