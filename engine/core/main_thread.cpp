// A mutex-guarded queue of tasks for the main thread.
#include "engine/core/main_thread.h"

#include <mutex>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {
// Tasks wait in one locked queue and run in the order posted, on whichever thread calls Drain.
std::mutex& Mutex() {
  static std::mutex m;
  return m;
}
std::vector<std::function<void()>>& Queue() {
  static std::vector<std::function<void()>> q;
  return q;
}
}  // namespace

void MainThread::Post(std::function<void()> task) {
  std::lock_guard lock(Mutex());
  Queue().push_back(std::move(task));
}

void MainThread::Drain() {
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard lock(Mutex());
    // Taking the whole queue lets tasks run without the lock, so a task may call Post; what it
    // posts waits for the next Drain.
    tasks.swap(Queue());
  }
  for (auto& t : tasks) {
    try {
      t();
    } catch (const std::exception& e) {
      log::Error("Main-thread task threw: {}", e.what());
    }
  }
}

void MainThread::Clear() {
  std::lock_guard lock(Mutex());
  Queue().clear();
}

}  // namespace engine
