// The open bank over a whole game hour, by the number of visitors let in, without staff (argument
// 2 = 0) and with every work place of every role held (1): the frame's cost in the first and the
// last ten minutes (it must stay flat), and the dynamic bodies the physics still keeps awake.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bank/bank_customer_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "support/open_bank.h"

namespace {

constexpr float kStep = engine::Engine::kHeadlessStep;
constexpr int kTenMinutes = static_cast<int>(600 / kStep);

// Mean microseconds a frame over ten game minutes.
double TenMinutes(engine::Engine& eng) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kTenMinutes; ++i) eng.Frame(kStep);
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kTenMinutes;
}

void BM_BankGameHour(benchmark::State& state) {
  engine::log::SetConsoleLevel(spdlog::level::err);
  const int visitors = static_cast<int>(state.range(0));
  const bool staffed = state.range(1) != 0;
  const auto dir = std::filesystem::temp_directory_path() / ("larkfield-bench-hour-" + std::to_string(visitors));
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    engine::Engine eng({dir.string(), "", true, 7});
    if (staffed)
      state.counters["staff"] = bench_support::StaffTheBank(eng);
    else
      bench_support::OpenTheBank(eng);
    bench_support::FillTheBank(eng, visitors);
    std::vector<double> segments;
    for (int i = 0; i < 6; ++i) segments.push_back(TenMinutes(eng));
    state.counters["us_first_10min"] = segments.front();
    state.counters["us_last_10min"] = segments.back();
    const auto bodies = engine::PhysicsWorld::Instance()->CountBodies();
    state.counters["dynamic_bodies"] = static_cast<double>(bodies.dynamic);
    state.counters["awake_bodies"] = static_cast<double>(bodies.awake);
    state.counters["visitors_at_end"] = static_cast<double>(game::BankCustomerManager::instance->activeCustomers.size());
  }
}
BENCHMARK(BM_BankGameHour)
    ->ArgsProduct({{0, 10, 20, 40, 80}, {0, 1}})
    ->ArgNames({"visitors", "staffed"})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
