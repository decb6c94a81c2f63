// A visitor's spawn in the open bank: its template built into the scene (nested templates, every
// component read and woken), the main thread's cost of one. Each is destroyed again untimed.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "support/open_bank.h"

namespace {

void BM_VisitorSpawn(benchmark::State& state) {
  engine::log::SetConsoleLevel(spdlog::level::err);
  const auto dir = std::filesystem::temp_directory_path() / "larkfield-bench-spawn";
  std::filesystem::remove_all(dir);
  engine::Engine eng({dir.string(), "", true, 7});
  bench_support::OpenTheBank(eng);
  const char* kTemplates[] = {"bank_customer_male_0", "bank_customer_female_1", "bank_customer_atm_male"};
  size_t next = 0;
  for (auto _ : state) {
    engine::GameObject* visitor =
        engine::Instantiate(kTemplates[next++ % std::size(kTemplates)], {0, 0, 2}, engine::Quat{1, 0, 0, 0});
    state.PauseTiming();
    engine::Destroy(visitor);
    eng.Frame(engine::Engine::kHeadlessStep);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_VisitorSpawn)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
