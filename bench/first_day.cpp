// A new player's first bank day played through its scenario script, in process: the distribution
// of the frames' wall time (median, 99th percentile, worst, how many over 4 ms) and the game
// seconds played per wall second and per second of main-thread time. Loads, saves, spawns and
// account openings all happen on the way.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/script_runner.h"

namespace {

constexpr double kStep = engine::Engine::kHeadlessStep;

// Microseconds on a clock: the wall (a frame waiting on a worker counts) or the main thread's own
// processor time (other work on a shared machine does not).
double Micros(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void BM_FirstDay(benchmark::State& state) {
  engine::log::SetConsoleLevel(spdlog::level::err);
  const auto dir = std::filesystem::temp_directory_path() / "larkfield-bench-first-day";
  std::vector<double> frames;
  double cpu = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    engine::ScriptRunner script;
    if (!script.ParseFile(std::string(LARKFIELD_SOURCE_DIR) + "/tests/scenarios/first_day.script")) {
      state.SkipWithError(script.error().c_str());
      return;
    }
    engine::Engine eng({dir.string(), "", true, 6});
    eng.LoadSceneNow(0);
    frames.clear();
    const double cpuStart = Micros(CLOCK_THREAD_CPUTIME_ID);
    while (script.Tick(eng) == engine::ScriptRunner::Status::Running) {
      const double start = Micros(CLOCK_MONOTONIC);
      eng.Frame(kStep);
      frames.push_back(Micros(CLOCK_MONOTONIC) - start);
    }
    cpu = Micros(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
  }
  if (frames.empty()) return;
  double total = 0;
  for (double f : frames) total += f;
  std::sort(frames.begin(), frames.end());
  const auto at = [&](double q) { return frames[static_cast<size_t>(q * static_cast<double>(frames.size() - 1))]; };
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["p50_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = frames.back();
  state.counters["over_4ms"] = static_cast<double>(frames.end() - std::upper_bound(frames.begin(), frames.end(), 4000.0));
  state.counters["game_s_per_wall_s"] = static_cast<double>(frames.size()) * kStep / (total / 1e6);
  state.counters["game_s_per_cpu_s"] = static_cast<double>(frames.size()) * kStep / (cpu / 1e6);
}
BENCHMARK(BM_FirstDay)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
