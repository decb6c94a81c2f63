// Cost of one simulation frame of the open bank with 40 visitors during a robbery (a thief walking
// and robbing, a guard chasing it, and after the arrest the police car and its officers), next to
// the same bank with no robbery.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "staff/employee_manager.h"
#include "staff/theif_manager.h"
#include "support/open_bank.h"

namespace {

constexpr double kStep = engine::Engine::kHeadlessStep;

// Arg 0: no robbery (the countdown held back); 1: a robbery from its first frame, with one guard.
void BM_RobberyFrame(benchmark::State& state) {
  engine::log::SetConsoleLevel(spdlog::level::err);
  const bool robbery = state.range(0) != 0;
  const auto dir = std::filesystem::temp_directory_path() / "larkfield-bench-robbery";
  std::filesystem::remove_all(dir);
  engine::Engine eng({dir.string(), "", true, 7});
  bench_support::OpenTheBank(eng);
  engine::Prefs::SetInt(game::TheifManager::kIntroPref, 1);
  game::CurrentPlayer()->playerCash = 5000;
  game::CurrentPlayer()->playerLevel = 10;
  bench_support::FillTheBank(eng, 40);
  game::TheifManager& thieves = *game::TheifManager::instance;
  if (robbery) {
    game::EmployeeManager::Instance->SpawnNewEmployee(1, 0, 0, 30);
    thieves.theifSpawnTimer = 0;
  } else {
    thieves.theifSpawnTimer = 1e9f;
  }
  int robberyFrames = 0;
  for (auto _ : state) {
    eng.Frame(kStep);
    robberyFrames += thieves.startRobberyTimer;
  }
  state.counters["robbery_frames"] = robberyFrames;
}
BENCHMARK(BM_RobberyFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
