// Input: what game code reads each frame (touches, keys, the desktop controls), without a window.
//
// Desktop keys stand in for the touch controls: WASD or the arrows move, E interacts,
// Escape goes back (Android's back button arrives as Escape). Dragging the mouse is a touch.
#pragma once
#include <string>

#include "engine/input/input_system.h"

namespace engine {

class Input {
 public:
  static int touchCount();
  // The touch at `index` (0 .. touchCount - 1); an empty Ended touch out of range.
  static Touch GetTouch(int index);
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static std::string inputString();
  static Vec2 mousePosition();
  // The move keys as an axis: x right (D, right arrow), y forward (W, up arrow), each -1, 0 or 1.
  static Vec2 MoveKeys();
  // The interact key went down this frame.
  static bool InteractPressed() { return GetKeyDown(Key::E); }
  // Back (Escape) went down this frame.
  static bool BackPressed() { return GetKeyDown(Key::Escape); }
};

}  // namespace engine
