// UI tree walking: every visible element of a canvas in drawing order, with what it inherits
// (opacity, touch blocking, clipping by masks).
#pragma once
#include <functional>
#include <vector>

#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;

struct UiNode {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;  // nullptr for a plain object between elements
  Rect screenRect;                // pixels (screen space) or canvas units (world space)
  bool clipped = false;           // a mask above limits it to `clip`
  Rect clip;
  float alpha = 1;                // canvas groups' combined alpha
  bool blocksRaycasts = true;     // no canvas group above stops touches
  int depth = 0;                  // 0 for the canvas itself
};

// Visits the canvas's active objects depth first, parents before children, siblings in order.
void WalkCanvas(Canvas& canvas, const std::function<void(const UiNode&)>& visit);
// The enabled root canvases of the running scenes; screen-space ones sorted by sortingOrder.
std::vector<Canvas*> RootCanvases(bool screenSpace);

}  // namespace engine
