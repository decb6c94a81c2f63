// RectTransform: a UI element's rectangle relative to its parent's (anchors, pivot, size, position).
//
// Sizes and positions are in canvas units: a screen-space canvas is the screen divided by its
// scale factor, origin bottom-left, y up; a world-space canvas is its object's local x-y plane.
// Sibling order (the transform's child order) is drawing order: later siblings draw on top.
// Rotation is kept on the object's transform for drawing; rectangles here ignore it.
#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;

class RectTransform : public Behaviour {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition{0, 0};

  void ReadFields(FieldReader& f) override;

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
    Vec2 pivot{0, 0};
    Rect rect() const { return {origin.x - pivot.x * size.x * scale.x, origin.y - pivot.y * size.y * scale.y,
                                size.x * scale.x, size.y * scale.y}; }
  };
  Frame frame() const;
  // The frame of an element that is not a root canvas, given the nearest ancestor element's frame
  // (what frame() looks up), so a walk down the tree derives each element once.
  Frame FrameIn(const Frame& parent) const;
  // The frame of a root canvas: with its own pivot, or the centre for one without a RectTransform.
  static Frame CanvasFrame(const Canvas& canvas, const RectTransform* own);
};

}  // namespace engine
