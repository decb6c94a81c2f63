// Layout groups: place an element's active children in a column, a row or a grid.
//
// Children get top-left anchors and their position (and, where the group controls it, their
// size). The UI system lays groups out from the top of each canvas down before it handles
// touches and before drawing; SetLayout() does one group at once.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/rect.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class RectTransform;

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  void ReadFields(FieldReader& f);
};

class LayoutGroup : public Behaviour {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void ReadFields(FieldReader& f) override;
  void SetLayout();

 protected:
  // The active children with a rectangle, in sibling order.
  std::vector<RectTransform*> Children() const;
  // The inner area: size after padding, in the group's own units.
  Vec2 InnerSize() const;
  // Places `child` with its top-left corner at `topLeft` (measured from the group's top-left
  // corner, y down) and the given size.
  static void Place(RectTransform& child, Vec2 topLeft, Vec2 size);
  virtual void Arrange(const std::vector<RectTransform*>& children) = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  void ReadFields(FieldReader& f) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}
  void Arrange(const std::vector<RectTransform*>& children) override;

 private:
  int axis_;  // 0: a row, 1: a column
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void ReadFields(FieldReader& f) override;
  // Columns and rows the children take.
  Vec2 GridSize(int childCount) const;

 protected:
  void Arrange(const std::vector<RectTransform*>& children) override;
};

}  // namespace engine
