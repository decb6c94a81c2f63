// The distribution of a run's frames: each frame's wall time (a frame waiting on a worker or the
// disk counts) and the main thread's own processor time (its work; other load on a shared machine
// barely moves it). LARKFIELD_BENCH_WORST=N prints the N costliest frames by processor time, with
// their index, to find what is over budget.
#pragma once
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace bench_support {

class FrameTimes {
 public:
  static double Micros(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
  }

  void Frame(engine::Engine& eng) {
    const double wall = Micros(CLOCK_MONOTONIC);
    const double cpu = Micros(CLOCK_THREAD_CPUTIME_ID);
    eng.Frame(engine::Engine::kHeadlessStep);
    cpu_.push_back(Micros(CLOCK_THREAD_CPUTIME_ID) - cpu);
    wall_.push_back(Micros(CLOCK_MONOTONIC) - wall);
  }

  void Clear() {
    cpu_.clear();
    wall_.clear();
  }
  size_t Count() const { return cpu_.size(); }
  double TotalCpuMicros() const { return std::accumulate(cpu_.begin(), cpu_.end(), 0.0); }
  double TotalWallMicros() const { return std::accumulate(wall_.begin(), wall_.end(), 0.0); }

  // p50, p99, max and frames over 4 ms, of the processor time ("cpu_") and of the wall ("wall_").
  void Report(benchmark::State& state) const {
    if (cpu_.empty()) return;
    state.counters["frames"] = static_cast<double>(cpu_.size());
    Distribution(state, "cpu_", cpu_);
    Distribution(state, "wall_", wall_);
    PrintWorst();
  }

 private:
  static void Distribution(benchmark::State& state, const std::string& prefix, std::vector<double> frames) {
    std::sort(frames.begin(), frames.end());
    const auto at = [&](double q) { return frames[static_cast<size_t>(q * static_cast<double>(frames.size() - 1))]; };
    state.counters[prefix + "p50_us"] = at(0.5);
    state.counters[prefix + "p99_us"] = at(0.99);
    state.counters[prefix + "max_us"] = frames.back();
    state.counters[prefix + "over_4ms"] =
        static_cast<double>(frames.end() - std::upper_bound(frames.begin(), frames.end(), 4000.0));
  }

  void PrintWorst() const {
    const char* setting = std::getenv("LARKFIELD_BENCH_WORST");
    const size_t n = std::min(cpu_.size(), static_cast<size_t>(setting ? std::atoi(setting) : 0));
    if (n == 0) return;
    std::vector<size_t> order(cpu_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n), order.end(),
                      [&](size_t a, size_t b) { return cpu_[a] > cpu_[b]; });
    for (size_t i = 0; i < n; ++i)
      std::fprintf(stderr, "frame %zu: cpu %.0f us, wall %.0f us\n", order[i], cpu_[order[i]], wall_[order[i]]);
  }

  std::vector<double> cpu_, wall_;
};

}  // namespace bench_support
