// The open bank over a whole game hour, by the number of visitors held in it, without staff
// (second argument 0) and with every work place of every role held (1): the frame's main-thread
// cost in the first and the last ten minutes (it must stay flat), and the dynamic bodies the
// physics still keeps awake at the end; and the distribution of every frame's main-thread time,
// the set-up's loads and spawns included.
#include <benchmark/benchmark.h>

#include <time.h>

#include <filesystem>
#include <string>

#include "bank/bank_customer_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "support/open_bank.h"

namespace {

constexpr float kStep = static_cast<float>(engine::Engine::kHeadlessStep);
constexpr int kTenMinutes = static_cast<int>(600 / kStep);

// The main thread's processor time: other work on a shared machine does not count.
double ThreadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Mean microseconds of main-thread time a frame over ten game minutes, the visitors held at
// `visitors` (the spawner pauses while that many are in).
double TenMinutes(engine::Engine& eng, int visitors, bench_support::FrameTimes& frames) {
  game::BankCustomerManager& spawner = *game::BankCustomerManager::instance;
  const double start = ThreadMicros();
  for (int i = 0; i < kTenMinutes; ++i) {
    spawner.startSpawning = static_cast<int>(spawner.activeCustomers.size()) < visitors;
    frames.Frame(eng);
  }
  return (ThreadMicros() - start) / kTenMinutes;
}

void BM_BankGameHour(benchmark::State& state) {
  engine::log::SetConsoleLevel(spdlog::level::err);
  const int visitors = static_cast<int>(state.range(0));
  const bool staffed = state.range(1) != 0;
  const auto dir = std::filesystem::temp_directory_path() / ("larkfield-bench-hour-" + std::to_string(visitors));
  bench_support::FrameTimes frames;
  bench_support::setUpFrames = &frames;
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    frames.Clear();
    engine::Engine eng({dir.string(), "", true, 7});
    if (staffed)
      state.counters["staff"] = bench_support::StaffTheBank(eng);
    else
      bench_support::OpenTheBank(eng);
    bench_support::FillTheBank(eng, visitors);
    std::vector<double> segments;
    for (int i = 0; i < 6; ++i) segments.push_back(TenMinutes(eng, visitors, frames));
    state.counters["us_first_10min"] = segments.front();
    state.counters["us_last_10min"] = segments.back();
    const auto bodies = engine::PhysicsWorld::Instance()->CountBodies();
    state.counters["dynamic_bodies"] = static_cast<double>(bodies.dynamic);
    state.counters["awake_bodies"] = static_cast<double>(bodies.awake);
    state.counters["visitors_at_end"] = static_cast<double>(game::BankCustomerManager::instance->activeCustomers.size());
  }
  bench_support::setUpFrames = nullptr;
  frames.Report(state);
}
BENCHMARK(BM_BankGameHour)
    // The hall seats about 42 (counters and chairs): more are never let in at once.
    ->ArgsProduct({{0, 10, 20, 40}, {0, 1}})
    ->ArgNames({"visitors", "staffed"})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
