// The window's frame loop and its clock.
#include "engine/render/window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/event_pump.h"
#include "engine/render/window.h"

namespace engine {

namespace {
// Real frame time, clamped so a stall (a dragged window, a debugger) does not lurch the game.
class FrameClock {
 public:
  double Next() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    return std::clamp(seconds, 0.0, kLongest);
  }

 private:
  static constexpr double kLongest = 0.25;
  Uint64 last_ = SDL_GetPerformanceCounter();
};

// Holds each frame to a minimum length; a late frame starts the next period from now, so the
// loop never races to catch up.
class FrameCap {
 public:
  explicit FrameCap(double maxFps)
      : period_(maxFps > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / maxFps))
                           : Clock::duration::zero()) {}
  void Wait() {
    if (period_ == Clock::duration::zero()) return;
    const auto now = Clock::now();
    if (next_ > now) std::this_thread::sleep_until(next_);
    next_ = std::max(next_, now) + period_;
  }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::duration period_;
  Clock::time_point next_ = Clock::now() + period_;
};

// Every few seconds, at debug level (LARKFIELD_LOG=debug), the mean frame time: tools that drive
// the window with synthetic input pace their steps by it.
class FrameTimeLog {
 public:
  void Add(double seconds) {
    total_ += seconds;
    ++frames_;
    if (total_ < kPeriod) return;
    engine::log::Write(spdlog::level::debug,
                       fmt::format("frame time {:.1f} ms ({} frames)", 1000.0 * total_ / frames_, frames_));
    total_ = 0;
    frames_ = 0;
  }

 private:
  static constexpr double kPeriod = 3.0;
  double total_ = 0;
  int frames_ = 0;
};
}  // namespace

int RunWindowLoop(Engine& engine, Window& window, const WindowLoopOptions& options) {
  EventPump events(window, InputSystem::Of(engine));
  FrameClock clock;
  FrameTimeLog frameTimes;
  FrameCap cap(window.pacedByDisplay() ? 0 : options.maxFramesPerSecond);
  for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    if (options.interrupted && *options.interrupted) break;
    if (!events.Pump()) {
      engine.ApplicationPause(true);
      engine.ApplicationQuit();
      return engine.exitCode();
    }
    if (options.beforeFrame)
      if (auto end = options.beforeFrame()) return *end;
    const double dt = clock.Next();
    frameTimes.Add(dt);
    engine.Frame(dt);
    if (engine.quitRequested()) break;
    cap.Wait();
  }
  engine.ApplicationQuit();
  return engine.exitCode();
}

}  // namespace engine
