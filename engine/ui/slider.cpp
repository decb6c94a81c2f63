// Slider value clamping and touch placement.
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Keeps a value within its range and positions the fill and handle from it. A touch becomes a
// fraction along the slider's screen rectangle, then a value, which is clamped and placed before
// listeners hear of it. Reading fields only stores the raw value; Awake then clamps and places it
// without notifying.
REGISTER_COMPONENT(Slider);

namespace {
bool IsVertical(Slider::Direction d) { return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom; }
bool IsReversed(Slider::Direction d) { return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom; }
}  // namespace

void Slider::ReadFields(FieldReader& f) {
  Selectable::ReadFields(f);
  f("minValue", minValue)("maxValue", maxValue)("wholeNumbers", wholeNumbers)("direction", direction);
  f("fillRect", fillRect)("handleRect", handleRect)("value", value_);
}

float Slider::Clamp(float v) const {
  // NaN fails every comparison and would pass through the clamp unchanged.
  if (std::isnan(v)) v = minValue;
  // The bounds may be given in descending order, but std::clamp needs the lower one first.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  float old = value_;
  SetValueWithoutNotify(v);
  // Compares the clamped result, so dragging on past an end doesn't notify again.
  if (value_ != old) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamp(v);
  PlaceVisuals();
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Also holds for a descending range: from 10 to 0, value 2.5 gives -7.5 / -10 = 0.75.
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetFromPointer(const PointerEventData& e) {
  RectTransform* rt = rectTransform();
  if (!rt || !IsInteractable()) return;
  Rect r = rt->screenRect();
  bool vertical = IsVertical(direction);
  float length = vertical ? r.height : r.width;
  if (length <= 0) return;
  float t = vertical ? (e.position.y - r.y) / length : (e.position.x - r.x) / length;
  // Laid out mirrored, a horizontal slider fills from its right end.
  if (IsReversed(direction) != (!vertical && rt->frame().mirrored)) t = 1 - t;
  SetNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

void Slider::PlaceVisuals() {
  float t = normalizedValue();
  int axis = IsVertical(direction) ? 1 : 0;
  bool reversed = IsReversed(direction);
  if (RectTransform* fill = fillRect.get()) {
    // At t = 0.25 a reversed fill spans 0.75 to 1, and the handle's two anchors meet at 0.75.
    fill->anchorMin.Set(axis, reversed ? 1 - t : 0);
    fill->anchorMax.Set(axis, reversed ? 1 : t);
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin.Set(axis, reversed ? 1 - t : t);
    handle->anchorMax.Set(axis, reversed ? 1 - t : t);
  }
}

}  // namespace engine
