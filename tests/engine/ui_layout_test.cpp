// UI geometry and layout: anchors and pivots, canvas scaling, rows, columns and grids.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/layout_group.h"
#include "support/ui_test.h"

using engine::Rect;
using engine::Vec2;
using testing_support::UiTest;

namespace {

// Container builds a group with equal children and ChildRects lays it out and measures it, so a
// test can change settings and measure again on the same group.
class UiLayoutTest : public UiTest {
 protected:
  template <class Group>
  Group* Container(Vec2 size, int children, Vec2 childSize = {100, 40}) {
    Group* group = ElementWith<Group>("Group", {0, 0}, size);
    for (int i = 0; i < children; ++i) Element("Child" + std::to_string(i), {0, 0}, childSize, group->transform());
    return group;
  }
  // Rebuilds at once, without running a frame, and returns canvas rectangles in child order, so
  // rects[i] belongs to the i-th child. Canvas y grows upwards from the bottom-left, so a higher
  // child has a larger y.
  std::vector<Rect> ChildRects(engine::Behaviour* group) {
    ui().RebuildLayouts();
    std::vector<Rect> out;
    for (engine::Transform* c : group->transform()->children())
      out.push_back(engine::RectTransform::Of(*c->gameObject())->canvasRect());
    return out;
  }
};

}  // namespace

TEST_F(UiLayoutTest, AnchorsPivotAndScaleGiveTheRectangle) {
  struct Case {
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expected;
  };
  // Parent: 400 x 200 at the canvas's bottom-left.
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {150, 75, 100, 50}},     // centred
      {{0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {10, 130, 100, 50}},                  // top-left
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {10, 10, 380, 180}},              // stretched, inset
      {{1, 0}, {1, 0}, {1, 0}, {60, 60}, {-5, 5}, {335, 5, 60, 60}},                        // bottom-right
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 0}, {0, 0, 400, 30}},                        // bottom strip
  };
  engine::RectTransform* parent = Element("Parent", {0, 0}, {400, 200});
  for (const Case& c : cases) {
    engine::RectTransform* rt = engine::RectTransform::Create("Child", parent->transform());
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    rt->anchoredPosition = c.anchoredPosition;
    EXPECT_EQ(rt->canvasRect(), c.expected) << c.expected.x << "," << c.expected.y;
  }
  parent->transform()->localScale = {2, 2, 1};  // scales about the parent's pivot (its corner)
  engine::RectTransform* scaled = engine::RectTransform::Create("Scaled", parent->transform());
  scaled->sizeDelta = {100, 50};
  // A new child is centred by default, so unscaled it would be at (150, 75) with size 100 x 50;
  // the parent's scale doubles all four numbers.
  EXPECT_EQ(scaled->canvasRect(), (Rect{300, 150, 200, 100}));
}

TEST_F(UiLayoutTest, ReparentingCanKeepTheRectangleOnTheCanvas) {
  engine::RectTransform* home = Element("Home", {0, 0}, {100, 100});
  engine::RectTransform* target = Element("Target", {500, 300}, {300, 100});
  target->anchorMin = {0.2f, 0.1f};  // stretched, with its own pivot
  target->anchorMax = {0.5f, 0.6f};
  target->pivot = {1, 1};
  target->transform()->localScale = {2, 2, 1};
  engine::RectTransform* hand = Element("Hand", {10, 20}, {40, 60}, home->transform());
  const Rect before = hand->canvasRect();
  // By default the canvas rectangle is kept, so the child's own numbers have to make up for the
  // new parent's anchors, pivot and doubled scale. The checks allow a small error because the
  // rectangle is worked out again through fractions such as 0.2 and 0.6.
  hand->SetParent(target->transform());
  EXPECT_NEAR(hand->canvasRect().x, before.x, 1e-3);
  EXPECT_NEAR(hand->canvasRect().y, before.y, 1e-3);
  EXPECT_NEAR(hand->canvasRect().width, before.width, 1e-3);
  EXPECT_NEAR(hand->canvasRect().height, before.height, 1e-3);
  EXPECT_EQ(hand->transform()->parent(), target->transform());
  hand->SetParent(home->transform(), false);  // keeps its numbers instead
  EXPECT_EQ(hand->transform()->parent(), home->transform());
}

TEST_F(UiLayoutTest, TheCanvasScalesWithTheScreen) {
  canvas_->referenceResolution = {1920, 1080};
  canvas_->matchWidthOrHeight = 1.0f;
  // matchWidthOrHeight picks the side that is compared with the reference: 1 uses height only, 0
  // width only. On the 2400 x 1080 screen below that gives 1080 / 1080 = 1 and 2400 / 1920 = 1.25.
  EXPECT_FLOAT_EQ(canvas_->ScaleFactor(), 720.0f / 1080);
  engine::Screen::SetSize(2400, 1080);  // a wide phone, matched on height
  EXPECT_FLOAT_EQ(canvas_->ScaleFactor(), 1);
  EXPECT_EQ(canvas_->CanvasSize(), (Vec2{2400, 1080}));
  canvas_->matchWidthOrHeight = 0.0f;
  EXPECT_FLOAT_EQ(canvas_->ScaleFactor(), 2400.0f / 1920);
  engine::RectTransform* full = Element("Full", {0, 0}, {0, 0});
  full->anchorMax = {1, 1};
  // With a factor of 1.25 the canvas is 1920 x 864 units; screenRect multiplies back to pixels, so
  // a fully stretched element covers the whole screen.
  EXPECT_EQ(full->screenRect(), (Rect{0, 0, 2400, 1080}));
  // The size is set through a static call and does not belong to this test's canvas, so it is put
  // back to 1280 x 720 for whatever runs next.
  engine::Screen::SetSize(1280, 720);
}

TEST_F(UiLayoutTest, AColumnStacksFromTheTopWithPaddingAndSpacing) {
  auto* column = Container<engine::VerticalLayoutGroup>({300, 400}, 3);
  // The sides are left, right, top, bottom. Each child starts 40 + 5 = 45 below the one before, so
  // the lower edges are at 340, 295 and 250.
  column->padding = {10, 10, 20, 0};
  column->spacing = 5.0f;
  column->childForceExpandHeight = false;
  column->childForceExpandWidth = false;
  std::vector<Rect> rects = ChildRects(column);
  EXPECT_EQ(rects[0], (Rect{10, 400 - 20 - 40, 100, 40}));
  EXPECT_EQ(rects[1], (Rect{10, 400 - 20 - 85, 100, 40}));
  EXPECT_EQ(rects[2], (Rect{10, 400 - 20 - 130, 100, 40}));

  column->childControlWidth = column->childForceExpandWidth = true;  // full inner width
  column->childAlignment = engine::TextAnchor::LowerLeft;           // packed at the bottom
  rects = ChildRects(column);
  // Inner width is 300 - 10 - 10 = 280. Bottom padding is 0, so the last child rests at y 0 and
  // the others sit 45 and 90 above it; child order still runs from top to bottom.
  EXPECT_EQ(rects[2], (Rect{10, 0, 280, 40}));
  EXPECT_EQ(rects[0], (Rect{10, 90, 280, 40}));

  column->transform()->GetChild(1)->gameObject()->SetActive(false);  // inactive children leave no gap
  rects = ChildRects(column);
  // Only two children take part now, so the first drops from 90 to 45, straight above the last.
  EXPECT_EQ(rects[0], (Rect{10, 45, 280, 40}));
}

TEST_F(UiLayoutTest, ARowSharesItsWidthWhenItExpandsAndControlsWidth) {
  auto* row = Container<engine::HorizontalLayoutGroup>({430, 60}, 4);
  row->spacing = 10.0f;
  row->childControlWidth = true;
  row->childControlHeight = true;
  std::vector<Rect> rects = ChildRects(row);
  // Three gaps of 10 leave 400 of the 430 units, which is 100 for each of the four children and a
  // step of 110. Height is controlled as well, so the children fill 60 instead of keeping their
  // own 40.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rects[static_cast<size_t>(i)], (Rect{static_cast<float>(i) * 110.0f, 0, 100, 60}));

  row->childControlWidth = row->childForceExpandWidth = false;  // own widths, centred
  row->childAlignment = engine::TextAnchor::MiddleCenter;
  rects = ChildRects(row);
  // The children keep the width of 100 from the pass before, so with the gaps they fill the row
  // exactly and centring has nothing to share out. Without spacing they take 400, and half of the
  // spare 30 goes to the left.
  EXPECT_FLOAT_EQ(rects[0].x, (430 - 430) / 2.0f);
  row->spacing = 0.0f;
  rects = ChildRects(row);
  EXPECT_FLOAT_EQ(rects[0].x, 15);
}

TEST_F(UiLayoutTest, AGridFillsRowsOfAsManyCellsAsFit) {
  // Seven language buttons, three per row, as the first-run language panel shows them.
  auto* grid = Container<engine::GridLayoutGroup>({3 * 200 + 2 * 20, 400}, 7);
  grid->cellSize = {200, 80};
  grid->spacing = {20, 10};
  // Changed through a copy and assigned back whole, so the other three sides keep their values.
  engine::RectOffset padding = grid->padding;
  padding.top = 15;
  grid->padding = padding;
  // Columns are (640 + 20) / (200 + 20) = 3, because the last cell needs no gap after it; seven
  // cells then need three rows. Columns step by 220 and rows by 90.
  EXPECT_EQ(grid->GridSize(7), (Vec2{3, 3}));
  std::vector<Rect> rects = ChildRects(grid);
  EXPECT_EQ(rects[0], (Rect{0, 400 - 15 - 80, 200, 80}));
  EXPECT_EQ(rects[2], (Rect{440, 400 - 15 - 80, 200, 80}));
  EXPECT_EQ(rects[3], (Rect{0, 400 - 15 - 170, 200, 80}));
  EXPECT_EQ(rects[6], (Rect{0, 400 - 15 - 260, 200, 80}));

  struct Case {
    float width;
    engine::GridLayoutGroup::Constraint constraint;
    int count;
    Vec2 expected;
  };
  using C = engine::GridLayoutGroup::Constraint;
  // Expected values are columns, then rows. For width 639, 659 / 220 is just under 3 and rounds
  // down to 2, so seven cells need 4 rows. A fixed row count of 2 rounds 7 / 2 up to 4 columns. An
  // empty grid still reports 1 x 1, never zero.
  const Case cases[] = {
      {639, C::Flexible, 7, {2, 4}},       // one pixel short of the third column
      {100, C::Flexible, 7, {1, 7}},       // narrower than a cell: still one column
      {2000, C::Flexible, 2, {2, 1}},      // never more columns than children
      {640, C::FixedColumnCount, 7, {2, 4}},
      {640, C::FixedRowCount, 7, {4, 2}},
      {640, C::Flexible, 0, {1, 1}},
  };
  for (const Case& c : cases) {
    // Set changes one component, here 0 for the width, and leaves the height alone. GridSize takes
    // the child count as an argument, so no children are added or removed between cases.
    engine::RectTransform::Of(*grid->gameObject())->sizeDelta.Set(0, c.width);
    grid->constraint = c.constraint;
    grid->constraintCount = 2;
    EXPECT_EQ(grid->GridSize(c.count), c.expected) << c.width << " " << static_cast<int>(c.constraint);
  }
}

TEST_F(UiLayoutTest, AGridCanStartFromAnotherCornerAndFillColumnsFirst) {
  auto* grid = Container<engine::GridLayoutGroup>({200, 200}, 3);
  grid->cellSize = {100, 100};
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->startCorner = engine::GridLayoutGroup::Corner::LowerRight;
  std::vector<Rect> rects = ChildRects(grid);
  // Filling starts at the bottom right and runs left, then the next row goes above: the third
  // child is over the first.
  EXPECT_EQ(rects[0], (Rect{100, 0, 100, 100}));
  EXPECT_EQ(rects[1], (Rect{0, 0, 100, 100}));
  EXPECT_EQ(rects[2], (Rect{100, 100, 100, 100}));

  grid->startCorner = engine::GridLayoutGroup::Corner::UpperLeft;
  grid->startAxis = engine::GridLayoutGroup::Axis::Vertical;
  rects = ChildRects(grid);
  // Three children in two fixed columns still make two rows. The first column is filled downwards,
  // so the second child is at the bottom left and the third starts the next column at the top.
  EXPECT_EQ(rects[1], (Rect{0, 0, 100, 100}));
  EXPECT_EQ(rects[2], (Rect{100, 100, 100, 100}));
}

TEST_F(UiLayoutTest, LayoutRunsEachFrameBeforeTouchesAndDrawing) {
  auto* column = Container<engine::VerticalLayoutGroup>({300, 400}, 1);
  column->childForceExpandHeight = false;
  Element("Late", {0, 0}, {100, 40}, column->transform());
  // There is no RebuildLayouts call here: the frame itself must place the late child, at 400 - 40
  // - 40 = 320.
  Step();
  EXPECT_EQ(engine::RectTransform::Of(*column->transform()->GetChild(1)->gameObject())->canvasRect(),
            (Rect{0, 320, 100, 40}));
}

TEST_F(UiLayoutTest, LayoutPassesRunOnlyAfterSomethingTheyReadChanged) {
  auto* column = Container<engine::VerticalLayoutGroup>({300, 400}, 2);
  column->childForceExpandHeight = false;
  auto* first = engine::RectTransform::Of(*column->transform()->GetChild(0)->gameObject());
  auto* second = engine::RectTransform::Of(*column->transform()->GetChild(1)->gameObject());
  Step();
  uint64_t passes = ui().layoutPasses();
  // Idle frames also show that a pass does not ask for another one by placing the children itself.
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(ui().layoutPasses(), passes) << "nothing changed, nothing laid out";
  first->sizeDelta = first->sizeDelta.get();
  Step();
  EXPECT_EQ(ui().layoutPasses(), passes) << "a write of the same value changes nothing";

  // The cases build on each other, so their order matters: the first child stays hidden in the
  // last one. There the new spacing has no second visible child to push away, so the rectangle
  // stays at y 360, but the pass must still run.
  const struct {
    const char* change;
    std::function<void()> apply;
    Rect secondAfter;
  } cases[] = {
      {"a child grows", [&] { first->sizeDelta = {100, 60}; }, Rect{0, 400 - 60 - 40, 100, 40}},
      {"a child is hidden", [&] { first->gameObject()->SetActive(false); }, Rect{0, 360, 100, 40}},
      {"the group's spacing", [&] { column->spacing = 8.0f; }, Rect{0, 360, 100, 40}},
  };
  for (const auto& c : cases) {
    c.apply();
    Step();
    EXPECT_EQ(ui().layoutPasses(), passes + 1) << c.change;
    EXPECT_EQ(second->canvasRect(), c.secondAfter) << c.change;
    // Read again so that each case is compared with the count its predecessor left, and exactly
    // one new pass is allowed per change.
    passes = ui().layoutPasses();
  }
}
