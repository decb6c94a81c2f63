// Layout of rows, columns and grids.
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_changes.h"

namespace engine {

// Computes a top-left corner and a size for each active child and writes them into the child's
// RectTransform. SetLayout is the entry: it remembers the current child list, gathers the children
// that take part and hands them to the Arrange of the concrete group. Rows and columns share one
// Arrange that works on a main and a cross axis, while the grid first settles its column and row
// counts. Both measure downward from the group's top-left corner and leave the change to upward y
// to Place.
REGISTER_COMPONENT(HorizontalLayoutGroup);
REGISTER_COMPONENT(VerticalLayoutGroup);
REGISTER_COMPONENT(GridLayoutGroup);

void RectOffset::ReadFields(FieldReader& f) { f("left", left)("right", right)("top", top)("bottom", bottom); }

void LayoutGroup::ReadFields(FieldReader& f) {
  f("padding", padding);
  f("childAlignment", childAlignment);
}

// Groups coming or going change the layout order.
void LayoutGroup::OnEnable() { UiChanges::BumpEpoch(); }
void LayoutGroup::OnDisable() { UiChanges::BumpEpoch(); }
void LayoutGroup::MarkChanged() { UiChanges::BumpLayout(); }

void LayoutGroup::SetLayout() {
  // Every child is remembered, inactive ones too, and even when the group is disabled, so that
  // ChildrenChanged compares like with like and turns false after this call.
  arranged_.assign(transform()->children().begin(), transform()->children().end());
  // InnerSize dereferences the group's own RectTransform, so without one nothing is arranged.
  if (isActiveAndEnabled() && RectTransform::Of(*gameObject())) Arrange(Children());
}

bool LayoutGroup::ChildrenChanged() const {
  const std::vector<Transform*>& now = transform()->children();
  // The form with both end iterators also compares lengths, so an added or removed child counts as
  // a change. Only pointers are compared; the remembered ones are not dereferenced.
  return !std::equal(now.begin(), now.end(), arranged_.begin(), arranged_.end());
}

std::vector<RectTransform*> LayoutGroup::Children() const {
  std::vector<RectTransform*> out;
  for (Transform* child : transform()->children())
    if (child->gameObject()->activeSelf())
      if (RectTransform* rt = RectTransform::Of(*child->gameObject())) out.push_back(rt);
  return out;
}

Vec2 LayoutGroup::InnerSize() const {
  Vec2 size = RectTransform::Of(*gameObject())->size();
  // Negative when the padding is larger than the element.
  return {size.x - static_cast<float>(padding->horizontal()), size.y - static_cast<float>(padding->vertical())};
}

void LayoutGroup::Place(RectTransform& child, Vec2 topLeft, Vec2 size) {
  // With both anchors on one point the parent's size adds nothing, so sizeDelta is the child's
  // exact size.
  child.anchorMin = child.anchorMax = {0, 1};
  child.sizeDelta = size;
  const Vec2 pivot = child.pivot;
  // The anchored position locates the pivot, with y up. A 100 by 50 child with a centred pivot and
  // its corner at (10, 20) gets (60, -45).
  child.anchoredPosition = {topLeft.x + pivot.x * size.x, -(topLeft.y + (1 - pivot.y) * size.y)};
}

void HorizontalOrVerticalLayoutGroup::ReadFields(FieldReader& f) {
  LayoutGroup::ReadFields(f);
  f("spacing", spacing);
  f("childControlWidth", childControlWidth);
  f("childControlHeight", childControlHeight);
  f("childForceExpandWidth", childForceExpandWidth);
  f("childForceExpandHeight", childForceExpandHeight);
}

namespace {

// Fraction of free space before content for an alignment, on one axis (y measured downward).
float Lead(TextAnchor alignment, int axis) {
  Vec2 f = AnchorFraction(alignment);
  return axis == 0 ? f.x : 1 - f.y;
}

}  // namespace

void HorizontalOrVerticalLayoutGroup::Arrange(const std::vector<RectTransform*>& children) {
  if (children.empty()) return;
  const int main = axis_, cross = 1 - axis_;
  const bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
  const bool controlMain = main == 0 ? childControlWidth : childControlHeight;
  const bool expandCross = cross == 0 ? childForceExpandWidth : childForceExpandHeight;
  const bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
  const Vec2 inner = InnerSize();
  const float count = static_cast<float>(children.size());
  // The main-axis length left after the gaps, split evenly: 320 units, three children and spacing
  // 10 give (320 - 20) / 3 = 100 each.
  const float share = (inner[main] - spacing * (count - 1)) / count;

  float used = spacing * (count - 1);
  for (RectTransform* c : children) used += expandMain ? share : c->size()[main];
  // Free space goes before the first child according to the alignment. Three children of 50 with
  // spacing 10 use 170 of 320, so a centred row starts 75 in. When the children overflow, the
  // clamp keeps the start at the padding edge.
  float cursor = std::max(0.0f, inner[main] - used) * Lead(childAlignment, main);

  const Vec2 start{static_cast<float>(padding->left), static_cast<float>(padding->top)};
  for (RectTransform* c : children) {
    Vec2 size = c->size();
    float slot = expandMain ? share : size[main];
    // A child is resized only when the group both expands and controls that axis; with expansion
    // alone it keeps its size and is aligned inside its slot.
    if (expandMain && controlMain) size[main] = share;
    if (expandCross && controlCross) size[cross] = inner[cross];
    Vec2 topLeft = start;
    topLeft[main] += cursor + (slot - size[main]) * Lead(childAlignment, main);
    // Not clamped, unlike the main axis: a child larger than the inner area overhangs it according
    // to the alignment.
    topLeft[cross] += (inner[cross] - size[cross]) * Lead(childAlignment, cross);
    Place(*c, topLeft, size);
    cursor += slot + spacing;
  }
}

void GridLayoutGroup::ReadFields(FieldReader& f) {
  LayoutGroup::ReadFields(f);
  f("cellSize", cellSize);
  f("spacing", spacing);
  f("startCorner", startCorner);
  f("startAxis", startAxis);
  f("constraint", constraint);
  f("constraintCount", constraintCount);
}

Vec2 GridLayoutGroup::GridSize(int childCount) const {
  int n = std::max(childCount, 0);
  // At least 1, since the count is used as a divisor below.
  int fixed = std::max(constraintCount.get(), 1);
  auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
  // Seven children in three columns need (7 + 2) / 3 = 3 rows.
  if (constraint == Constraint::FixedColumnCount) return {fixed, std::max(1, ceilDiv(n, fixed))};
  if (constraint == Constraint::FixedRowCount) return {std::max(1, ceilDiv(n, fixed)), fixed};
  // Flexible: as many columns as fit; the last one needs no spacing after it.
  float width = RectTransform::Of(*gameObject())->size().x - static_cast<float>(padding->horizontal());
  const Vec2 cell = cellSize, gap = spacing;
  float step = cell.x + gap.x;
  // Adding one gap to the width makes up for the last column having none: 320 units with cells of
  // 100 and gaps of 10 give 330 / 110 = 3 columns. The small extra keeps rounding from losing a
  // column that fits exactly, and a step of zero or less falls back to one column.
  int columns = step > 0 ? static_cast<int>(std::floor((width + gap.x + 0.001f) / step)) : 1;
  // No more columns than children, so a short single row is aligned by the width it really uses.
  columns = std::clamp(columns, 1, std::max(n, 1));
  return {columns, std::max(1, ceilDiv(n, columns))};
}

void GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children) {
  Vec2 grid = GridSize(static_cast<int>(children.size()));
  const int columns = static_cast<int>(grid.x), rows = static_cast<int>(grid.y);
  const Vec2 cell = cellSize, gap = spacing;
  const RectOffset& pad = padding;
  const float across = static_cast<float>(columns), down = static_cast<float>(rows);
  const Vec2 used{across * cell.x + (across - 1) * gap.x, down * cell.y + (down - 1) * gap.y};
  const Vec2 inner = InnerSize();
  const Vec2 origin{static_cast<float>(pad.left) + std::max(0.0f, inner.x - used.x) * Lead(childAlignment, 0),
                    static_cast<float>(pad.top) + std::max(0.0f, inner.y - used.y) * Lead(childAlignment, 1)};
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (size_t i = 0; i < children.size(); ++i) {
    int k = static_cast<int>(i);
    // With three columns and three rows, child 5 lands in column 2, row 1 when filling along rows,
    // and in column 1, row 2 when filling along columns.
    int column = startAxis == Axis::Horizontal ? k % columns : k / rows;
    int row = startAxis == Axis::Horizontal ? k / columns : k % rows;
    // The start corner only mirrors the indices; the block of cells itself stays where the
    // alignment put it.
    if (fromRight) column = columns - 1 - column;
    if (fromBottom) row = rows - 1 - row;
    Vec2 topLeft = origin + Vec2{static_cast<float>(column) * (cell.x + gap.x), static_cast<float>(row) * (cell.y + gap.y)};
    Place(*children[i], topLeft, cell);
  }
}

}  // namespace engine
