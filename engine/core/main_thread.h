// MainThread: work posted from any thread, run on the main thread at the start of the next frame.
#pragma once
#include <functional>

namespace engine {

class MainThread {
 public:
  static void Post(std::function<void()> task);
  static void Drain();
  static void Clear();
};

}  // namespace engine
