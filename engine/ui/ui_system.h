// UiSystem: lays out the UI, finds what a touch hits and sends it pointer events; it also lists
// what a presenter draws.
//
// Each frame, before behaviours update, it lays out every layout group (top down), then turns
// this frame's touches into pointer events: down goes to the nearest PointerDownHandler on or
// above the touched element, drags (after a small threshold) to the nearest DragHandler, up to
// the element that got the down, and a click when the touch ends on the element it began on.
// A drag taken by another element (a scroll view) cancels the click. Typed text goes to the
// focused input field. After LateUpdate it lays out again so drawing sees this frame's changes;
// the pass before touches runs only when components or parents changed since that one.
//
// A presenter walks RootCanvases(...) in order and draws each canvas's DrawList().
#pragma once
#include <map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class Dropdown;
class DimmingOverlay;
class Graphic;
class InputField;
class InputSystem;
class LayoutGroup;
struct Touch;

// One graphic to draw, in order; later items draw over earlier ones.
struct UiDrawItem {
  Graphic* graphic = nullptr;  // an Image or a Text (dynamic_cast to tell)
  Rect rect;                   // pixels for screen-space canvases, canvas units for world space
  bool clipped = false;        // clip drawing to `clip` (a mask above)
  Rect clip;
  float alpha = 1;              // multiply the graphic's colour alpha by this
  Color tint{1, 1, 1, 1};       // multiply the graphic's colour by this (a control's state)
  DimmingOverlay* overlay = nullptr;  // when set, draw overlay->DimScreenRects() instead of rect
  int depth = 0;
};

class UiSystem : public Subsystem {
 public:
  // Movement (pixels) before a touch counts as a drag.
  static constexpr float kDragThreshold = 10;

  // The engine's UI system (and its input system), added on first use.
  static UiSystem& Of(Engine& engine);

  // The topmost element that catches a touch at a screen point (screen-space canvases), or nullptr.
  GameObject* Raycast(Vec2 screenPoint) const;
  // What to draw for one canvas.
  std::vector<UiDrawItem> DrawList(Canvas& canvas) const;
  // The open dropdown list, drawn above everything else; nullptr when none is open.
  Dropdown* ExpandedDropdown() const;
  InputField* FocusedInputField() const;
  // A finger is down on this element (it received the touch and has not been dragged off).
  bool IsPressed(const GameObject& object) const;
  // Lays out every layout group of every canvas now.
  void RebuildLayouts() const;

  void BeginFrame() override;
  void AfterLateUpdate() override { RebuildLayouts(); }

 private:
  struct Pointer {
    PointerEventData data;
    Ref<GameObject> clickTarget;
    bool eligibleForClick = true;
    bool swallowed = false;  // used up closing a dropdown list
  };
  void Dispatch(const Touch& touch);
  void Began(const Touch& touch);
  void Moved(Pointer& p, const Touch& touch);
  void Ended(Pointer& p, const Touch& touch, bool canceled);
  void RouteTyping(InputSystem& input) const;

  // Which components are live and who is below whom, as the layout order was found at.
  struct LayoutKey {
    uint64_t state = 0, hierarchy = 0;
    bool operator==(const LayoutKey&) const = default;
  };
  static LayoutKey CurrentLayoutKey();

  std::map<int, Pointer> pointers_;
  mutable std::vector<LayoutGroup*> layoutOrder_;  // enabled groups under enabled canvases, top down
  mutable LayoutKey orderKey_;
  mutable LayoutKey laidOutKey_;
  mutable bool laidOut_ = false;
};

}  // namespace engine
