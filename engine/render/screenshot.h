// Screenshot: the pixels of the frame being drawn, and writing them as a PNG file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Bitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // top row first

  // The colour at (x, y) counted from the top-left corner.
  Color At(int x, int y) const;
};

class Screenshot {
 public:
  // Reads the current GL framebuffer.
  static Bitmap ReadFrame(int width, int height);
  // Returns an error text, or empty when the file was written (atomically).
  static std::string WritePng(const Bitmap& image, const std::string& path);
};

}  // namespace engine
