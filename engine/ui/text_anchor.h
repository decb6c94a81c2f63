// TextAnchor: where content sits in a rectangle (text alignment, layout child alignment).
#pragma once
#include "engine/core/math.h"

namespace engine {

enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// The anchor as fractions of the rectangle, x from the left and y from the bottom (0, 0.5 or 1).
inline Vec2 AnchorFraction(TextAnchor a) {
  int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
