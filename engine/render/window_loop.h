// RunWindowLoop: the game's frame loop in a window, on real (clamped) frame time.
//
// It runs until the window closes, the game asks to quit, `beforeFrame` ends the run or
// `frames` frames have passed (-1: no limit). Frames are paced to the display where the driver
// waits for it, otherwise capped at `maxFramesPerSecond` (0: no cap). Closing the window is a phone closing a
// backgrounded game: ApplicationPause(true) comes first, so pause handlers save, then
// ApplicationQuit.
#pragma once
#include <csignal>
#include <functional>
#include <optional>

namespace engine {

class Engine;
class Window;

struct WindowLoopOptions {
  long frames = -1;
  // Called before each frame; a value ends the run with that exit code (the quit is the
  // caller's to deliver).
  std::function<std::optional<int>()> beforeFrame;
  const volatile std::sig_atomic_t* interrupted = nullptr;
  double maxFramesPerSecond = 60;
};

int RunWindowLoop(Engine& engine, Window& window, const WindowLoopOptions& options);

}  // namespace engine
