// Rect: an axis-aligned rectangle with its origin at the bottom-left corner, y up.
#pragma once
#include <algorithm>

#include "engine/core/math.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vec2 size() const { return {width, height}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  static Rect MinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
  // The overlap of two rectangles (zero size when they do not meet).
  Rect Intersect(const Rect& o) const {
    Vec2 lo = glm::max(min(), o.min());
    Vec2 hi = glm::max(lo, glm::min(max(), o.max()));
    return MinMax(lo, hi);
  }
  Rect Scaled(float s) const { return {x * s, y * s, width * s, height * s}; }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
