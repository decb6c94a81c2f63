// PointerEventData and the handler interfaces the UI calls for touches (down, up, click, drag) and
// the mouse wheel.
#pragma once
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = 0;         // the touch's finger id
  Vec2 position{0, 0};       // screen pixels, origin bottom-left
  Vec2 pressPosition{0, 0};  // where the touch went down
  Vec2 delta{0, 0};          // movement since the last event of this touch
  Vec2 scrollDelta{0, 0};    // the wheel's notches (scroll events only)
  bool dragging = false;
  Ref<GameObject> pointerPress;  // the object that received the down
  Ref<GameObject> pointerDrag;   // the object that receives drags
};

// A component implements the interfaces it needs; the nearest one on the touched object or its
// ancestors receives the call.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData&) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData&) = 0;
};
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(const PointerEventData&) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData&) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEventData&) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData&) = 0;
};

}  // namespace engine
