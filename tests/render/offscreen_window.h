// Opens a hidden window on SDL's offscreen driver, so render tests need no display.
#pragma once
#include <cstdlib>
#include <memory>

#include "engine/render/window.h"

namespace testing_support {

inline std::unique_ptr<engine::Window> OpenOffscreenWindow(int width, int height) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  return engine::Window::Create({.title = "test", .width = width, .height = height, .resizable = false, .hidden = true, .vsync = false});
}

inline constexpr const char* kNoGlContext = "no OpenGL ES 3.0 context can be made on this machine (SDL offscreen driver)";

}  // namespace testing_support
