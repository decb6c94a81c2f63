// Window: an SDL2 window with an OpenGL ES 3.0 context. With SDL_VIDEODRIVER=offscreen it needs
// no display (Mesa renders in software), which is how tests and CI draw.
#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
  std::string title = "Larkfield";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  bool hidden = false;
  bool vsync = true;
};

class Window {
 public:
  // nullptr (and a log line with SDL's reason) when no window or GL context can be made.
  static std::unique_ptr<Window> Create(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* handle() const { return window_; }
  // The size of the drawing surface in pixels; also published as engine::Screen.
  int drawableWidth() const;
  int drawableHeight() const;
  void UpdateScreenSize() const;
  void Swap();
  const std::string& renderer() const { return renderer_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::string renderer_;
};

}  // namespace engine
