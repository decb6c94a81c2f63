// Slider: a value between a minimum and a maximum, set by touching or dragging along it.
#pragma once
#include "engine/core/event.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/selectable.h"

namespace engine {

class Slider : public Selectable, public PointerDownHandler, public DragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;    // stretched from the start to the value
  Ref<RectTransform> handleRect;  // placed at the value
  Event<float> onValueChanged;

  void ReadFields(FieldReader& f) override;
  void Awake() override { SetValueWithoutNotify(value_); }

  float value() const { return value_; }
  // Clamped to the range (and rounded with wholeNumbers); notifies when it changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

  void OnPointerDown(const PointerEventData& e) override { SetFromPointer(e); }
  void OnDrag(const PointerEventData& e) override { SetFromPointer(e); }

 private:
  float Clamp(float v) const;
  void SetFromPointer(const PointerEventData& e);
  void PlaceVisuals();
  float value_ = 0;
};

}  // namespace engine
