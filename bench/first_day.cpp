// A new player's first bank day played through its scenario script, in process: the distribution
// of the frames' main-thread time and wall time (median, 99th percentile, worst, how many over
// 4 ms) and the game seconds played per wall second and per second of main-thread time. Loads,
// saves, spawns and account openings all happen on the way.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/script_runner.h"
#include "support/frame_times.h"

namespace {

void BM_FirstDay(benchmark::State& state) {
  engine::log::SetConsoleLevel(spdlog::level::err);
  const auto dir = std::filesystem::temp_directory_path() / "larkfield-bench-first-day";
  bench_support::FrameTimes frames;
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    engine::ScriptRunner script;
    if (!script.ParseFile(std::string(LARKFIELD_SOURCE_DIR) + "/tests/scenarios/first_day.script")) {
      state.SkipWithError(script.error().c_str());
      return;
    }
    engine::Engine eng({dir.string(), "", true, 6});
    eng.LoadSceneNow(0);
    frames.Clear();
    while (script.Tick(eng) == engine::ScriptRunner::Status::Running) frames.Frame(eng);
  }
  if (frames.Count() == 0) return;
  frames.Report(state);
  const double gameSeconds = static_cast<double>(frames.Count()) * engine::Engine::kHeadlessStep;
  state.counters["game_s_per_wall_s"] = gameSeconds / (frames.TotalWallMicros() / 1e6);
  state.counters["game_s_per_cpu_s"] = gameSeconds / (frames.TotalCpuMicros() / 1e6);
}
BENCHMARK(BM_FirstDay)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
