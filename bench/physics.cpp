// Physics benchmarks: a frame of ray casts in a bank-sized hall, and physics steps with bodies.
#include "engine/physics/physics.h"

#include <benchmark/benchmark.h>

#include "engine/core/random.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "support/bank_room.h"

namespace {

using engine::Vec3;

// One iteration is one frame's worth of 1,000 ray casts from random points in random directions.
void BM_ThousandRaycastsPerFrame(benchmark::State& state) {
  auto e = bench_support::StartEngine("physics");
  bench_support::BuildBankRoom(*e);
  e->Frame();
  std::vector<std::pair<Vec3, Vec3>> rays;
  for (int i = 0; i < 1000; ++i) {
    const Vec3 origin{engine::Random::Range(-19.0f, 19.0f), engine::Random::Range(0.3f, 3.5f),
                      engine::Random::Range(-14.0f, 14.0f)};
    const Vec3 direction{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                         engine::Random::Range(-1.0f, 1.0f)};
    rays.emplace_back(origin, direction);
  }
  int hits = 0;
  for (auto _ : state) {
    for (const auto& [origin, direction] : rays) {
      engine::RaycastHit hit;
      hits += engine::Physics::Raycast(origin, direction, hit, 12.0f);
    }
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits/frame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ThousandRaycastsPerFrame)->Unit(benchmark::kMicrosecond);

// One iteration is one physics step of the hall with 100 thrown items tumbling and settling.
void BM_PhysicsStepWithBodies(benchmark::State& state) {
  auto e = bench_support::StartEngine("physics");
  bench_support::BuildBankRoom(*e);
  for (int i = 0; i < 100; ++i) {
    engine::GameObject* item =
        bench_support::StaticBox(*e, {-10 + static_cast<float>(i % 10) * 2.0f, 2 + static_cast<float>(i / 10) * 0.6f, 0}, {0.4f, 0.4f, 0.4f});
    item->AddComponent<engine::Rigidbody>()->velocity = {0, 0, engine::Random::Range(-3.0f, 3.0f)};
  }
  engine::PhysicsWorld* world = engine::PhysicsWorld::Instance();
  for (auto _ : state) world->FixedStep(0.02f);
}
BENCHMARK(BM_PhysicsStepWithBodies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
