// SDL window and GL ES context creation; reports the graphics device to SystemInfo.
#include "engine/render/window.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/graphics/system_info.h"
#include "engine/render/gl.h"

namespace engine {

namespace {
std::string GlString(GLenum name) {
  const auto* s = reinterpret_cast<const char*>(glGetString(name));
  return s ? s : "";
}

// Dedicated video memory where the driver tells it (NVIDIA's or AMD's extension), else 0: shared.
int VideoMemoryMB() {
  const std::string extensions = GlString(GL_EXTENSIONS);
  GLint kb[4] = {0, 0, 0, 0};
  if (extensions.find("GL_NVX_gpu_memory_info") != std::string::npos)
    glGetIntegerv(0x9047, kb);  // GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX
  else if (extensions.find("GL_ATI_meminfo") != std::string::npos)
    glGetIntegerv(0x87FB, kb);  // VBO_FREE_MEMORY_ATI: free, the closest figure it gives
  while (glGetError() != GL_NO_ERROR) {
  }
  return kb[0] > 0 ? kb[0] / 1024 : 0;
}
}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::Error("Cannot start SDL video: {}", SDL_GetError());
    return nullptr;
  }
  // The GL driver stays loaded for the rest of the process (a later window reuses it): unloaded
  // with the last window, its one-time allocations would read as leaks of unknown code.
  static const bool driverKept = SDL_GL_LoadLibrary(nullptr) == 0;
  if (!driverKept) log::Warning("Cannot load the GL driver: {}", SDL_GetError());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  if (!w->window_) {
    log::Error("Cannot open a window: {}", SDL_GetError());
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    log::Error("Cannot create an OpenGL ES 3.0 context: {}", SDL_GetError());
    return nullptr;
  }
  // The offscreen and dummy drivers accept a swap interval but have no display to wait for.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  w->pacedByDisplay_ = SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) == 0 && options.vsync &&
                       SDL_GL_GetSwapInterval() == 1 && driver != "offscreen" && driver != "dummy";
  w->renderer_ = GlString(GL_RENDERER);
  SystemInfo::SetGraphicsDevice(w->renderer_, SystemInfo::ParseGraphicsApi(GlString(GL_VERSION)),
                                VideoMemoryMB());
  log::Info("Graphics: {} ({})", w->renderer_, GlString(GL_VERSION));
  w->UpdateScreenSize();
  return w;
}

Window::~Window() {
  for (void*& fence : fences_)
    if (fence) glDeleteSync(static_cast<GLsync>(fence));
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::UpdateScreenSize() const { Screen::SetSize(drawableWidth(), drawableHeight()); }

void Window::Swap() {
  SDL_GL_SwapWindow(window_);
  // Wait for the frame drawn kFramesInFlight swaps ago, then mark this one.
  void*& slot = fences_[nextFence_];
  nextFence_ = (nextFence_ + 1) % kFramesInFlight;
  if (slot) {
    auto fence = static_cast<GLsync>(slot);
    constexpr GLuint64 kSecond = 1'000'000'000;
    if (glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond) == GL_TIMEOUT_EXPIRED)
      log::Warning("The renderer took over a second for one frame");
    glDeleteSync(fence);
  }
  slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

}  // namespace engine
