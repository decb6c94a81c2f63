// Template-built panel helpers and the scrolled grid's sizing.
#include "ui/panel_building.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

// {1, 0} means the first child of the second child. An empty path gives the object's own
// transform, and a null object gives nullptr.
engine::Transform* ChildPath(engine::GameObject* object, std::initializer_list<int> path) {
  engine::Transform* t = object ? &object->transform() : nullptr;
  for (int index : path) {
    if (!t || index >= t->childCount()) return nullptr;
    t = t->GetChild(index);
  }
  return t;
}

void SetChildLabel(engine::GameObject* object, int child, const std::string& text) {
  engine::Transform* t = ChildPath(object, {child});
  if (auto* label = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr) label->text = text;
}

void SetClickable(engine::GameObject* button, bool clickable) {
  if (auto* b = button ? button->GetComponent<engine::Button>() : nullptr) b->interactable = clickable;
}

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void OnClick(engine::GameObject* button, const engine::Object* owner, std::function<void()> action) {
  if (auto* b = button ? button->GetComponent<engine::Button>() : nullptr) b->onClick.Subscribe(owner, std::move(action));
}

int GridColumns(float usableWidth, float cellWidth, float spacingX) {
  const float step = cellWidth + spacingX;
  // A grid narrower than one cell, or with cells of no width, still lays its cards in one column.
  if (!(step > 0)) return 1;
  const float whole = std::floor(usableWidth / step);
  // With width 320, cells of 100 and spacing 10, the step is 110 and two whole steps fit; 320 >=
  // 100 + 220 adds a third column. At width 310 that test fails and the result stays 2.
  const int columns = static_cast<int>(whole) + (usableWidth >= cellWidth + step * whole ? 1 : 0);
  return std::max(columns, 1);
}

engine::Routine UpdateItemsScrollerPanel(engine::Ref<engine::GridLayoutGroup> grid) {
  co_await engine::NextFrame{};
  // The grid may have been destroyed or hidden during the frame's wait, so it is tested only after
  // resuming.
  if (!grid || !grid->gameObject()->activeInHierarchy()) co_return;
  auto* rt = engine::RectTransform::Of(*grid->gameObject());
  if (!rt) co_return;
  const engine::Vec2 cell = grid->cellSize, gap = grid->spacing;
  const engine::RectOffset& padding = grid->padding;
  const float width = rt->size().x - static_cast<float>(padding.left + padding.right);
  const int columns = GridColumns(width, cell.x, gap.x);
  const int cards = rt->transform()->childCount();
  // Division rounded up: 7 cards in 3 columns take 3 rows, and no cards take 0. GridColumns
  // returns at least 1, so the divisor is never zero.
  const int rows = (cards + columns - 1) / columns;
  // Axis 1 is the height. Every row brings its gap, the last one included: 3 rows of 100 with gap
  // 10 and top padding 20 give 350.
  rt->SetSizeWithCurrentAnchors(1, static_cast<float>(rows) * (cell.y + gap.y) + static_cast<float>(padding.top));
}

}  // namespace game
