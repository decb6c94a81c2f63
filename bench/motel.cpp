// Cost of one simulation frame of the open bank (40 visitors) and the open supermarket (10
// shoppers) with the motel closed, or open with every bay taken and its reception queue full.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "store/customer_manager.h"
#include "store/customer_movement.h"
#include "store/vehicle.h"
#include "support/open_bank.h"
#include "support/open_store.h"

namespace {

// The motel opened at its level and run until its bays and queue are full.
void FillTheMotel(engine::Engine& eng) {
  game::CustomerManager& motel = *game::CustomerManager::instance;
  game::CurrentPlayer()->playerLevel = motel.motelOpenLevel;
  motel.appproxCustomerSpawnDelay = 1;
  bench_support::RunUntil(
      eng,
      [&] {
        int parked = 0;
        for (const game::Vehicle* car : engine::FindObjectsOfType<game::Vehicle>())
          parked += car->vehicleStatus == game::Vehicle::VehicleStatus::Parked;
        return parked == static_cast<int>(motel.parkingPoints.size()) && !motel.IsCounterQueueHaveSpace();
      },
      60 * 240);
}

void BM_OpenBankStoreAndMotelFrame(benchmark::State& state) {
  engine::log::SetConsoleLevel(spdlog::level::err);
  const auto dir = std::filesystem::temp_directory_path() / "larkfield-bench-motel";
  std::filesystem::remove_all(dir);
  engine::Engine eng({dir.string(), "", true, 7});
  bench_support::OpenTheBank(eng);
  bench_support::FillTheBank(eng, 40);
  bench_support::OpenTheStore(eng, 10);
  if (state.range(0))
    FillTheMotel(eng);
  else
    game::CustomerManager::instance->motelOpenLevel = 1 << 20;  // kept closed
  for (auto _ : state) eng.Frame(engine::Engine::kHeadlessStep);
  state.counters["cars"] = static_cast<double>(engine::FindObjectsOfType<game::Vehicle>().size());
  state.counters["guests"] = static_cast<double>(engine::FindObjectsOfType<game::CustomerMovement>().size());
}
BENCHMARK(BM_OpenBankStoreAndMotelFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
