// Layout of rows, columns and grids.
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

REGISTER_COMPONENT(HorizontalLayoutGroup);
REGISTER_COMPONENT(VerticalLayoutGroup);
REGISTER_COMPONENT(GridLayoutGroup);

void RectOffset::ReadFields(FieldReader& f) { f("left", left)("right", right)("top", top)("bottom", bottom); }

void LayoutGroup::ReadFields(FieldReader& f) { f("padding", padding)("childAlignment", childAlignment); }

void LayoutGroup::SetLayout() {
  if (isActiveAndEnabled() && RectTransform::Of(*gameObject())) Arrange(Children());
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
  return {size.x - static_cast<float>(padding.horizontal()), size.y - static_cast<float>(padding.vertical())};
}

void LayoutGroup::Place(RectTransform& child, Vec2 topLeft, Vec2 size) {
  child.anchorMin = child.anchorMax = {0, 1};
  child.sizeDelta = size;
  child.anchoredPosition = {topLeft.x + child.pivot.x * size.x, -(topLeft.y + (1 - child.pivot.y) * size.y)};
}

void HorizontalOrVerticalLayoutGroup::ReadFields(FieldReader& f) {
  LayoutGroup::ReadFields(f);
  f("spacing", spacing)("childControlWidth", childControlWidth)("childControlHeight", childControlHeight);
  f("childForceExpandWidth", childForceExpandWidth)("childForceExpandHeight", childForceExpandHeight);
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
  const float share = (inner[main] - spacing * (count - 1)) / count;

  float used = spacing * (count - 1);
  for (RectTransform* c : children) used += expandMain ? share : c->size()[main];
  float cursor = std::max(0.0f, inner[main] - used) * Lead(childAlignment, main);

  const Vec2 start{static_cast<float>(padding.left), static_cast<float>(padding.top)};
  for (RectTransform* c : children) {
    Vec2 size = c->size();
    float slot = expandMain ? share : size[main];
    if (expandMain && controlMain) size[main] = share;
    if (expandCross && controlCross) size[cross] = inner[cross];
    Vec2 topLeft = start;
    topLeft[main] += cursor + (slot - size[main]) * Lead(childAlignment, main);
    topLeft[cross] += (inner[cross] - size[cross]) * Lead(childAlignment, cross);
    Place(*c, topLeft, size);
    cursor += slot + spacing;
  }
}

void GridLayoutGroup::ReadFields(FieldReader& f) {
  LayoutGroup::ReadFields(f);
  f("cellSize", cellSize)("spacing", spacing)("startCorner", startCorner)("startAxis", startAxis);
  f("constraint", constraint)("constraintCount", constraintCount);
}

Vec2 GridLayoutGroup::GridSize(int childCount) const {
  int n = std::max(childCount, 0);
  int fixed = std::max(constraintCount, 1);
  auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
  if (constraint == Constraint::FixedColumnCount) return {fixed, std::max(1, ceilDiv(n, fixed))};
  if (constraint == Constraint::FixedRowCount) return {std::max(1, ceilDiv(n, fixed)), fixed};
  // Flexible: as many columns as fit; the last one needs no spacing after it.
  float width = RectTransform::Of(*gameObject())->size().x - static_cast<float>(padding.horizontal());
  float step = cellSize.x + spacing.x;
  int columns = step > 0 ? static_cast<int>(std::floor((width + spacing.x + 0.001f) / step)) : 1;
  columns = std::clamp(columns, 1, std::max(n, 1));
  return {columns, std::max(1, ceilDiv(n, columns))};
}

void GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children) {
  Vec2 grid = GridSize(static_cast<int>(children.size()));
  const int columns = static_cast<int>(grid.x), rows = static_cast<int>(grid.y);
  const Vec2 used{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  const Vec2 inner = InnerSize();
  const Vec2 origin{padding.left + std::max(0.0f, inner.x - used.x) * Lead(childAlignment, 0),
                    padding.top + std::max(0.0f, inner.y - used.y) * Lead(childAlignment, 1)};
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (size_t i = 0; i < children.size(); ++i) {
    int k = static_cast<int>(i);
    int column = startAxis == Axis::Horizontal ? k % columns : k / rows;
    int row = startAxis == Axis::Horizontal ? k / columns : k % rows;
    if (fromRight) column = columns - 1 - column;
    if (fromBottom) row = rows - 1 - row;
    Vec2 topLeft = origin + Vec2{column * (cellSize.x + spacing.x), row * (cellSize.y + spacing.y)};
    Place(*children[i], topLeft, cellSize);
  }
}

}  // namespace engine
