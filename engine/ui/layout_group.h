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
#include "engine/core/tracked.h"

namespace engine {

class RectTransform;

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  void ReadFields(FieldReader& f);
  bool operator==(const RectOffset&) const = default;
};

// Its fields say when they change, so the UI system lays out again only then.
class LayoutGroup : public Behaviour {
 public:
  Tracked<RectOffset, LayoutGroup> padding{this, {}};
  Tracked<TextAnchor, LayoutGroup> childAlignment{this, TextAnchor::UpperLeft};

  void ReadFields(FieldReader& f) override;
  void OnEnable() override;
  void OnDisable() override;
  void SetLayout();
  // A field changed: the next layout pass runs.
  void MarkChanged();
  // Whether its children are not those, in that order, that the last SetLayout placed (sibling
  // order changes come with no other signal).
  bool ChildrenChanged() const;

 protected:
  // The active children with a rectangle, in sibling order.
  std::vector<RectTransform*> Children() const;
  // The inner area: size after padding, in the group's own units.
  Vec2 InnerSize() const;
  // Places `child` with its top-left corner at `topLeft` (measured from the group's top-left
  // corner, y down) and the given size.
  static void Place(RectTransform& child, Vec2 topLeft, Vec2 size);
  virtual void Arrange(const std::vector<RectTransform*>& children) = 0;

 private:
  std::vector<const Transform*> arranged_;  // every child at the last SetLayout, in order
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  Tracked<float, LayoutGroup> spacing{this, 0};
  Tracked<bool, LayoutGroup> childControlWidth{this, false};
  Tracked<bool, LayoutGroup> childControlHeight{this, false};
  Tracked<bool, LayoutGroup> childForceExpandWidth{this, true};
  Tracked<bool, LayoutGroup> childForceExpandHeight{this, true};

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

  Tracked<Vec2, LayoutGroup> cellSize{this, {100, 100}};
  Tracked<Vec2, LayoutGroup> spacing{this, {0, 0}};
  Tracked<Corner, LayoutGroup> startCorner{this, Corner::UpperLeft};
  Tracked<Axis, LayoutGroup> startAxis{this, Axis::Horizontal};
  Tracked<Constraint, LayoutGroup> constraint{this, Constraint::Flexible};
  Tracked<int, LayoutGroup> constraintCount{this, 2};

  void ReadFields(FieldReader& f) override;
  // Columns and rows the children take.
  Vec2 GridSize(int childCount) const;

 protected:
  void Arrange(const std::vector<RectTransform*>& children) override;
};

}  // namespace engine
