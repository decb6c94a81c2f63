// Screen: the size of the drawing surface in pixels (1280 x 720 when headless). Screen points
// have their origin at the bottom-left corner, y up.
#pragma once

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
};

}  // namespace engine
