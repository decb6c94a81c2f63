// Cost of one simulation frame of the open bank with 40 visitors walking, queueing at the ticket
// machines, waiting on chairs and seated at the counters, next to the same bank with none, and of
// the same full bank served by its staff: every work place of every role held.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bank/bank_customer.h"
#include "bank/bank_customer_manager.h"
#include "bank/bank_manager.h"
#include "bank/bank_reception_identity.h"
#include "core/player_data_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "staff/employee.h"
#include "staff/employee_manager.h"
#include "support/open_bank.h"

namespace {

using bench_support::FillTheBank;
using bench_support::OpenTheBank;
using bench_support::ServeOnePerCounter;

// Visitors handled at a counter so far, by the player or its clerk.
int Served(const engine::Ref<game::BankReceptionComputer>& counter) {
  return counter ? game::BankReceptionIdentity::Of(*counter).ServedCustomerCount : 0;
}

constexpr float kStep = static_cast<float>(engine::Engine::kHeadlessStep);

void BM_OpenBankFrame(benchmark::State& state) {
  engine::log::SetConsoleLevel(spdlog::level::err);
  const int visitors = static_cast<int>(state.range(0));
  const auto dir = std::filesystem::temp_directory_path() / "larkfield-bench-visitors";
  std::filesystem::remove_all(dir);
  engine::Engine eng({dir.string(), "", true, 7});
  OpenTheBank(eng);
  FillTheBank(eng, visitors);
  game::BankCustomerManager& spawner = *game::BankCustomerManager::instance;
  int frame = 0;
  double present = 0;
  for (auto _ : state) {
    eng.Frame(kStep);
    if (visitors > 0 && ++frame % 600 == 0) ServeOnePerCounter();  // every 10 s: some leave, more come
    present += static_cast<double>(spawner.activeCustomers.size());
  }
  state.counters["visitors"] = benchmark::Counter(present, benchmark::Counter::kAvgIterations);
  // Where the visitors were at the end: walking, at a ticket machine or seated.
  using Status = game::BankCustomer::CustomerStatus;
  int seated = 0, moving = 0;
  for (const auto* v : engine::FindObjectsOfType<game::BankCustomer>())
    (v->customerStatus == Status::WaitingForCounterPoint || v->customerStatus == Status::AtCounter ? seated : moving)++;
  state.counters["seated_at_end"] = seated;
  state.counters["moving_at_end"] = moving;
}
BENCHMARK(BM_OpenBankFrame)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_StaffedBankFrame(benchmark::State& state) {
  engine::log::SetConsoleLevel(spdlog::level::err);
  const auto dir = std::filesystem::temp_directory_path() / "larkfield-bench-staff";
  std::filesystem::remove_all(dir);
  engine::Engine eng({dir.string(), "", true, 7});
  const int hired = bench_support::StaffTheBank(eng);
  game::BankManager& bank = *game::BankManager::instance;
  FillTheBank(eng, 40);
  game::BankCustomerManager& spawner = *game::BankCustomerManager::instance;
  std::vector<int> servedBefore;
  for (const auto& counter : bank.posCounters) servedBefore.push_back(Served(counter.Reception));
  double present = 0;
  for (auto _ : state) {
    eng.Frame(kStep);
    present += static_cast<double>(spawner.activeCustomers.size());
  }
  int served = 0;
  for (size_t i = 0; i < bank.posCounters.size(); ++i)
    if (bank.posCounters[i].Reception) served += Served(bank.posCounters[i].Reception) - servedBefore[i];
  state.counters["staff"] = hired;
  state.counters["visitors"] = benchmark::Counter(present, benchmark::Counter::kAvgIterations);
  state.counters["served_by_staff"] = served;
}
BENCHMARK(BM_StaffedBankFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// Whole game days of the open, staffed bank, one day an iteration, so a cost that grows with the
// days played (things piling up, a figure stuck) shows as later days slower than the first.
// LARKFIELD_BENCH_DAYS sets how many (3 unless given; a soak plays 30).
int BenchDays() {
  const char* text = std::getenv("LARKFIELD_BENCH_DAYS");
  const int days = text ? std::atoi(text) : 0;
  return days > 0 ? days : 3;
}

void BM_StaffedGameDay(benchmark::State& state) {
  engine::log::SetConsoleLevel(spdlog::level::err);
  const auto dir = std::filesystem::temp_directory_path() / "larkfield-bench-staff-days";
  std::filesystem::remove_all(dir);
  engine::Engine eng({dir.string(), "", true, 7});
  state.counters["staff"] = bench_support::StaffTheBank(eng);
  const int frames = game::GameController::instance->dayCycleMinutes * 60 * 60;
  // Processor time as well as the clock's, since a busy machine makes the clock's uneven.
  auto cpu = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  };
  std::vector<double> seconds, cpuSeconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpu();
    for (int i = 0; i < frames; ++i) eng.Frame(kStep);
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    cpuSeconds.push_back(cpu() - cpuStart);
  }
  state.counters["first_day_s"] = seconds.front();
  state.counters["last_day_s"] = seconds.back();
  state.counters["slowest_day_s"] = *std::max_element(seconds.begin(), seconds.end());
  state.counters["first_day_cpu_s"] = cpuSeconds.front();
  state.counters["last_day_cpu_s"] = cpuSeconds.back();
  state.counters["slowest_day_cpu_s"] = *std::max_element(cpuSeconds.begin(), cpuSeconds.end());
  std::string days;
  for (double d : cpuSeconds) days += (days.empty() ? "" : " ") + std::to_string(d).substr(0, 4);
  state.SetLabel("processor seconds per day: " + days);
  state.counters["staff_at_end"] = static_cast<double>(engine::FindObjectsOfType<game::Employee>().size());
}
BENCHMARK(BM_StaffedGameDay)->Unit(benchmark::kSecond)->Iterations(BenchDays());

}  // namespace

BENCHMARK_MAIN();
