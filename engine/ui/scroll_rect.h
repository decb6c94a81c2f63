// ScrollRect: drags its content inside a viewport, never past the content's edges; the mouse wheel
// moves it too.
#pragma once
#include "engine/core/event.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect.h"

#include "engine/core/behaviour.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour, public BeginDragHandler, public DragHandler, public EndDragHandler, public ScrollHandler {
 public:
  float scrollSensitivity = 40;  // canvas units per wheel notch
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // empty: this object's own rectangle
  bool horizontal = true;
  bool vertical = true;
  Event<Vec2> onValueChanged;  // the normalized position after each move

  void ReadFields(FieldReader& f) override;

  // 0 at the left / bottom end, 1 at the right / top end (1 vertically is the top).
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

  void OnBeginDrag(const PointerEventData&) override {}
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData&) override {}
  void OnScroll(const PointerEventData& e) override;

 private:
  RectTransform* ViewRect() const;
  // Moves the content by `delta` canvas units on the enabled axes, clamped to the viewport.
  void MoveContent(Vec2 delta);
};

}  // namespace engine
