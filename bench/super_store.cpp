// Cost of one simulation frame of the open bank (40 visitors) beside the open supermarket with 0
// or 10 shoppers walking to and waiting in its counter's queue.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "store/super_store_customer.h"
#include "support/open_bank.h"
#include "support/open_store.h"

namespace {

constexpr float kStep = static_cast<float>(engine::Engine::kHeadlessStep);

void BM_OpenBankAndStoreFrame(benchmark::State& state) {
  engine::log::SetConsoleLevel(spdlog::level::err);
  const int shoppers = static_cast<int>(state.range(0));
  const auto dir = std::filesystem::temp_directory_path() / "larkfield-bench-store";
  std::filesystem::remove_all(dir);
  engine::Engine eng({dir.string(), "", true, 7});
  bench_support::OpenTheBank(eng);
  bench_support::FillTheBank(eng, 40);
  bench_support::OpenTheStore(eng, shoppers);
  for (auto _ : state) eng.Frame(kStep);
  state.counters["shoppers"] = static_cast<double>(engine::FindObjectsOfType<game::SuperStoreCustomer>().size());
}
BENCHMARK(BM_OpenBankAndStoreFrame)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
