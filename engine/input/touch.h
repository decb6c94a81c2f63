// Touch: one finger on the screen this frame (the mouse on a desktop is one more finger).
#pragma once
#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;             // small and stable while the finger is down; reused after
  Vec2 position{0, 0};          // screen pixels, origin bottom-left, y up
  Vec2 deltaPosition{0, 0};     // movement since the last frame
  Vec2 pressPosition{0, 0};     // where it began
  TouchPhase phase = TouchPhase::Began;
  bool fromMouse = false;       // the desktop mouse stands in for this finger
};

}  // namespace engine
