// Cost of one simulation frame of the game scene in the street with three delivery drones flying
// their paths (dropping their boxes, which land and spin), next to the same street with none.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "services/drone.h"
#include "services/monetization_manager.h"
#include "support/open_bank.h"

namespace {

constexpr double kStep = engine::Engine::kHeadlessStep;

// A drone of its own, from the authored delivery template, sent along path `path`.
game::Drone* LaunchDrone(int path) {
  engine::GameObject* deliveries = engine::Instantiate("drone_deliveries");
  game::Drone* drone = deliveries->GetComponentInChildren<game::Drone>(true);
  engine::Transform* route = deliveries->transform().Find("Paths")->children()[static_cast<size_t>(path)];
  std::vector<engine::Ref<engine::GameObject>> points;
  for (engine::Transform* point : route->children()) points.emplace_back(point->gameObject());
  drone->gameObject()->SetActive(true);
  drone->SetWaypoints(points);
  drone->transform()->SetPosition(points.front()->transform().position());
  drone->SetMovement(true);
  return drone;
}

// Arg: the number of drones in the air.
void BM_DroneFrame(benchmark::State& state) {
  engine::log::SetConsoleLevel(spdlog::level::err);
  const auto dir = std::filesystem::temp_directory_path() / "larkfield-bench-drones";
  std::filesystem::remove_all(dir);
  engine::Engine eng({dir.string(), "", true, 7});
  bench_support::StartTheGame(eng);
  game::MonetizationManager& manager = *game::MonetizationManager::instance;
  manager.reSpawnDroneTimerInitial = 1e9f;  // no delivery of the manager's own between the measured ones
  std::vector<engine::Ref<game::Drone>> drones;
  for (int i = 0; i < state.range(0); ++i) drones.emplace_back(LaunchDrone(i));
  int flyingFrames = 0;
  for (auto _ : state) {
    eng.Frame(kStep);
    for (size_t i = 0; i < drones.size(); ++i) {
      if (drones[i] && drones[i]->IsFlying()) {
        ++flyingFrames;
        continue;
      }
      state.PauseTiming();
      if (drones[i]) engine::Destroy(drones[i]->transform()->parent()->gameObject());
      drones[i] = LaunchDrone(static_cast<int>(i));  // back home: off again
      state.ResumeTiming();
    }
  }
  state.counters["drone_frames"] = flyingFrames;
}
BENCHMARK(BM_DroneFrame)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
