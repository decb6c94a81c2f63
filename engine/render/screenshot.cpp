// Framebuffer read-back (GL rows run bottom-up, PNG rows top-down) and PNG encoding.
#include "engine/render/screenshot.h"

#include <stb_image_write.h>

#include <cstring>

#include "engine/core/files.h"
#include "engine/render/gl.h"

namespace engine {

// Reads the GL framebuffer into a top-down RGBA image and encodes that image as a PNG. ReadFrame
// fills the layout of four bytes per pixel, without row padding, that At indexes and WritePng
// encodes, so a change to it touches all three. At answers a position outside the image with
// transparent black; WritePng reports failure through its returned text.
Color Bitmap::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Bitmap Screenshot::ReadFrame(int width, int height) {
  Bitmap image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height) * 4)};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> swap(row);
  // Rows swap from the outside in, and an odd height leaves its middle row alone: with 5 rows, 0
  // and 4 swap, then 1 and 3.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* top = &image.rgba[static_cast<size_t>(y) * row];
    uint8_t* bottom = &image.rgba[static_cast<size_t>(height - 1 - y) * row];
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
  // The window is opaque whatever alpha the drawing left behind.
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

std::string Screenshot::WritePng(const Bitmap& image, const std::string& path) {
  if (image.width <= 0 || image.height <= 0) return "there is no frame to write";
  std::string png;
  auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  // The PNG is built in memory first, so a failed encode returns before anything is written to the
  // path.
  if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4))
    return "the frame could not be encoded as PNG";
  return files::WriteAtomic(path, png) ? "" : "cannot write '" + path + "'";
}

}  // namespace engine
