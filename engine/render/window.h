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
  // Presents the frame, then waits until at most kFramesInFlight frames of drawing are queued, so
  // a slow renderer paces the game instead of piling up commands (and memory).
  void Swap();
  const std::string& renderer() const { return renderer_; }
  // True when presenting waits for the display (vsync the driver honours); otherwise the window
  // loop caps the frame rate itself.
  bool pacedByDisplay() const { return pacedByDisplay_; }

  static constexpr int kFramesInFlight = 2;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::string renderer_;
  bool pacedByDisplay_ = false;
  void* fences_[kFramesInFlight] = {};
  int nextFence_ = 0;
};

}  // namespace engine
