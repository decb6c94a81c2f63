// RectTransform: a UI element's rectangle relative to its parent's (anchors, pivot, size, position).
//
// Sizes and positions are in canvas units: a screen-space canvas is the screen divided by its
// scale factor, origin bottom-left, y up; a world-space canvas is its object's local x-y plane.
// Sibling order (the transform's child order) is drawing order: later siblings draw on top.
// Rotation is kept on the object's transform for drawing; rectangles here ignore it.
//
// Each element keeps its frame until something it follows changes: its own fields (which say so
// when written), its transform's x-y scale, its parent's frame (compared by version), the screen
// size, or an engine-wide UI epoch (elements or canvases added or removed, reparenting).
#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"
#include "engine/core/tracked.h"

namespace engine {

class Canvas;

class RectTransform : public Behaviour {
 public:
  using Field = Tracked<Vec2, RectTransform>;
  Field anchorMin{this, {0.5f, 0.5f}};
  Field anchorMax{this, {0.5f, 0.5f}};
  Field pivot{this, {0.5f, 0.5f}};
  Field sizeDelta{this, {100, 100}};
  Field anchoredPosition{this, {0, 0}};
  // Laid out mirrored left for right, with everything under it: anchors, pivot and position are
  // read reflected about the parent's middle, so a row's order reads from the right (a
  // right-to-left language). The fields themselves keep their left-to-right values.
  Tracked<bool, RectTransform> mirrored{this, false};

  void ReadFields(FieldReader& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // A field changed: the frame is derived again when next read, the layout pass runs and the
  // canvas's draw list is rebuilt.
  void MarkChanged();

  // A new active object with a RectTransform under `parent` (nullptr: at the top).
  static RectTransform* Create(std::string name, Transform* parent = nullptr);
  static RectTransform* Of(const GameObject& object);

  // The rectangle in this element's own frame (origin at its pivot), like Unity's `rect`.
  Rect rect() const;
  // The rectangle in its root canvas's units.
  Rect canvasRect() const;
  // The rectangle in screen pixels (screen-space canvases; world-space ones answer canvas units).
  Rect screenRect() const;
  // The element's size after anchors stretch it.
  Vec2 size() const { return rect().size(); }
  // Moves the element under `parent`; with worldPositionStays its rectangle stays where it is
  // on the canvas (position and size are recomputed for the new parent).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  // Sets the size along one axis (keeps anchors), as layout code and the game do.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The canvas at the top of this element's hierarchy, or nullptr.
  Canvas* rootCanvas() const;
  // Screen pixels per canvas unit: the root canvas's scale factor, 1 without one.
  float canvasScale() const;

  // Where this element's frame sits in canvas units: canvas point = origin + scale * local point.
  struct Frame {
    Vec2 origin{0, 0};
    Vec2 scale{1, 1};
    Vec2 size{0, 0};
    Vec2 pivot{0, 0};      // as laid out (reflected when mirrored)
    bool mirrored = false;  // this element or one above it is mirrored
    Rect rect() const { return {origin.x - pivot.x * size.x * scale.x, origin.y - pivot.y * size.y * scale.y,
                                size.x * scale.x, size.y * scale.y}; }
    bool operator==(const Frame&) const = default;
  };
  const Frame& frame() const;
  // The frame of an element that is not a root canvas, given the nearest ancestor element's frame
  // (what frame() looks up), so a walk down the tree derives each element once.
  Frame FrameIn(const Frame& parent) const;
  // The frame of a root canvas: with its own pivot, or the centre for one without a RectTransform.
  static Frame CanvasFrame(const Canvas& canvas, const RectTransform* own);

 private:
  // Who this element's frame follows, found again in each UI epoch.
  struct Links {
    uint64_t epoch = 0;
    const RectTransform* parent = nullptr;   // the nearest element above
    const Canvas* parentCanvas = nullptr;    // or a root canvas above without a RectTransform
    const Canvas* ownRootCanvas = nullptr;   // a root canvas on this very object
    Canvas* topCanvas = nullptr;             // the topmost canvas above (rootCanvas())
  };
  const Links& links() const;
  Frame ParentFrame() const;

  mutable Links links_;
  mutable Frame frame_;
  mutable bool frameValid_ = false;
  mutable uint64_t frameVersion_ = 0;
  mutable uint64_t parentVersionSeen_ = 0;
  mutable Vec2 scaleSeen_{1, 1};
  mutable int screenWidthSeen_ = 0, screenHeightSeen_ = 0;
  static inline uint64_t versionCounter_ = 0;
};

}  // namespace engine
