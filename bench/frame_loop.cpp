// Cost of one engine frame: 10,000 updating behaviours and 1,000 live routines.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

struct Spinner : engine::Behaviour {
  float angle = 0;
  // Scaling by the frame's delta time keeps the turn at 90 a second whatever the step.
  void Update() override { angle += engine::GameTime().deltaTime() * 90.0f; }
};

// Holds the counter by reference across suspensions, so the caller's variable must outlive the
// last resume.
engine::Routine Ticker(int& counter) {
  for (;;) {
    ++counter;
    co_await engine::NextFrame{};
  }
}

engine::Routine Waiter(int& counter) {
  for (;;) {
    // Waiting comes before counting, so a routine adds nothing until its first quarter second has
    // passed.
    co_await engine::Wait{0.25f};
    ++counter;
  }
}

void BM_Frame(benchmark::State& state) {
  engine::log::SetConsoleLevel(spdlog::level::warn);
  const auto dir = std::filesystem::temp_directory_path() / "larkfield-bench";
  engine::Engine eng({dir.string(), "", true, 1});
  const int behaviours = static_cast<int>(state.range(0));
  const int routines = static_cast<int>(state.range(1));
  std::vector<Spinner*> owners;
  for (int i = 0; i < behaviours; ++i) {
    auto* object = eng.CreateObject("obj" + std::to_string(i));
    owners.push_back(object->AddComponent<Spinner>());
  }
  int ticks = 0;
  for (int i = 0; i < routines; ++i) {
    // The modulo wraps when routines outnumber owners and needs at least one behaviour; with
    // 10,000 and 1,000, each routine gets its own object.
    auto* owner = owners[static_cast<size_t>(i) % owners.size()];
    // Odd indices tick each frame and even ones wait, so 1,000 routines split 500 and 500.
    owner->StartRoutine(i % 2 ? Ticker(ticks) : Waiter(ticks));
  }
  eng.Frame();
  for (auto _ : state) eng.Frame(engine::Engine::kHeadlessStep);
  state.counters["routine_steps_per_frame"] =
      benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Frame)->Args({10000, 1000})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
