// ScrollRect dragging and its clamped normalized position.
#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

REGISTER_COMPONENT(ScrollRect);

void ScrollRect::ReadFields(FieldReader& f) {
  f("content", content)("viewport", viewport)("horizontal", horizontal)("vertical", vertical);
  f("scrollSensitivity", scrollSensitivity);
}

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return RectTransform::Of(*gameObject());
}

namespace {

// The content's free travel on one axis (content larger than the view; otherwise 0).
float Slack(const Rect& view, const Rect& content, int axis) {
  return std::max(0.0f, content.size()[axis] - view.size()[axis]);
}

}  // namespace

Vec2 ScrollRect::normalizedPosition() const {
  RectTransform* c = content.get();
  RectTransform* v = ViewRect();
  if (!c || !v) return {0, 0};
  Rect view = v->canvasRect(), rect = c->canvasRect();
  Vec2 out{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    float slack = Slack(view, rect, axis);
    if (slack <= 0) continue;
    // At 0 the content's low edge meets the view's low edge.
    out[axis] = std::clamp((view.min()[axis] - rect.min()[axis]) / slack, 0.0f, 1.0f);
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  RectTransform* c = content.get();
  RectTransform* v = ViewRect();
  if (!c || !v) return;
  Rect view = v->canvasRect(), rect = c->canvasRect();
  Vec2 delta{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    float target = view.min()[axis] - std::clamp(position[axis], 0.0f, 1.0f) * Slack(view, rect, axis);
    delta[axis] = target - rect.min()[axis];
  }
  MoveContent(delta);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  RectTransform* rt = RectTransform::Of(*gameObject());
  MoveContent(e.delta / (rt ? rt->canvasScale() : 1));
}

void ScrollRect::OnScroll(const PointerEventData& e) {
  // Turning the wheel away shows what lies above; a row that only scrolls sideways takes the
  // usual up-and-down wheel as its own axis (away: toward its start).
  Vec2 notches = e.scrollDelta;
  if (!vertical && horizontal && notches.x == 0) notches = {-notches.y, 0};
  MoveContent(Vec2{-notches.x, -notches.y} * scrollSensitivity);
}

void ScrollRect::MoveContent(Vec2 delta) {
  RectTransform* c = content.get();
  RectTransform* v = ViewRect();
  if (!c || !v) return;
  const Rect view = v->canvasRect(), rect = c->canvasRect();
  const Vec2 before = c->anchoredPosition;
  const bool enabled[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!enabled[axis]) continue;
    float slack = Slack(view, rect, axis);
    // Content smaller than the view stays at its top (vertically) or left edge.
    float lo = axis == 1 && slack <= 0 ? view.max()[1] - rect.size()[1] : view.min()[axis] - slack;
    float hi = axis == 1 && slack <= 0 ? lo : view.min()[axis];
    float newMin = std::clamp(rect.min()[axis] + delta[axis], lo, hi);
    // A mirrored content's position is read reflected: moving it right is a smaller x.
    const float sign = axis == 0 && c->frame().mirrored ? -1.0f : 1.0f;
    c->anchoredPosition.Set(axis, c->anchoredPosition[axis] + sign * (newMin - rect.min()[axis]));
  }
  if (c->anchoredPosition != before) onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine
