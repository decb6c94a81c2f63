// UiSystem: lays out the UI, finds what a touch hits and sends it pointer events; it also lists
// what a presenter draws.
//
// Each frame, before behaviours update, it lays out every layout group (top down), then turns
// this frame's touches into pointer events: down goes to the nearest PointerDownHandler on or
// above the touched element, drags (after a small threshold) to the nearest DragHandler, up to
// the element that got the down, and a click when the touch ends on the element it began on.
// A drag taken by another element (a scroll view) cancels the click. Typed text goes to the
// focused input field. A turn of the mouse wheel goes to the nearest ScrollHandler under the
// pointer. After LateUpdate it lays out again so drawing sees this frame's changes.
// Either pass runs only when something a layout reads changed since the last one: a tracked
// field, an element or group shown, hidden, added or removed, a parent, the screen size, or a
// group's children or their order.
//
// A presenter walks RootCanvases(...) in order and draws each canvas's DrawList(), which is kept
// with the canvas and built again only when something it reads changed.
#pragma once
#include <map>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect.h"

namespace engine {

class Engine;
class Canvas;
class Dropdown;
class Selectable;
class Transform;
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

// A canvas's last draw list and what it was built from.
struct DrawListCache {
  bool valid = false;
  uint64_t epoch = 0, drawVersion = 0;
  int screenWidth = 0, screenHeight = 0;
  // Every active object walked, depth first, with its x-y scale: sibling order and scale give no
  // change signal of their own.
  std::vector<std::pair<const Transform*, Vec2>> shape;
  std::vector<const GameObject*> cutOuts;
  // Controls that tint a graphic, in the order their tints apply, with the items they tint.
  struct Tinted {
    Selectable* selectable;
    const Graphic* graphic;
    std::vector<size_t> items;
  };
  std::vector<Tinted> tinted;
  std::vector<UiDrawItem> items;
};

class UiSystem : public Subsystem {
 public:
  // Movement (pixels) before a touch counts as a drag.
  static constexpr float kDragThreshold = 10;

  // The engine's UI system (and its input system), added on first use.
  static UiSystem& Of(Engine& engine);

  // The topmost element that catches a touch at a screen point (screen-space canvases), or nullptr.
  GameObject* Raycast(Vec2 screenPoint) const;
  // The element a click on `hit` goes to: the nearest click handler on it or above it.
  static GameObject* ClickTargetOf(GameObject* hit);
  // What to draw for one canvas (kept until the next call that finds something changed).
  const std::vector<UiDrawItem>& DrawList(Canvas& canvas) const;
  // The open dropdown list, drawn above everything else; nullptr when none is open.
  Dropdown* ExpandedDropdown() const;
  InputField* FocusedInputField() const;
  // A finger is down on this element (it received the touch and has not been dragged off).
  bool IsPressed(const GameObject& object) const;
  // Lays out every layout group of every canvas now.
  void RebuildLayouts() const;
  // Whether anything a layout reads changed since the last pass.
  bool LayoutStale() const;
  // Layout passes run so far: with nothing changing, a frame runs none.
  uint64_t layoutPasses() const { return layoutPasses_; }

  void BeginFrame() override;
  void AfterLateUpdate() override;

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
  void RouteScroll(const InputSystem& input) const;

  // What a layout pass read, besides each group's children.
  struct LayoutKey {
    uint64_t fields = 0, epoch = 0;
    int screenWidth = 0, screenHeight = 0;
    bool operator==(const LayoutKey&) const = default;
  };
  static LayoutKey CurrentLayoutKey();
  void BuildDrawList(Canvas& canvas, DrawListCache& cache) const;
  bool DrawListCurrent(Canvas& canvas, const DrawListCache& cache) const;
  bool ApplyTints(DrawListCache& cache) const;

  std::map<int, Pointer> pointers_;
  mutable std::vector<LayoutGroup*> layoutOrder_;  // enabled groups under enabled canvases, top down
  mutable uint64_t orderEpoch_ = 0;
  mutable LayoutKey laidOutKey_;
  mutable bool laidOut_ = false;
  mutable uint64_t layoutPasses_ = 0;
  mutable std::vector<const GameObject*> cutOutsNow_;  // scratch for DrawList
};

}  // namespace engine
