// Navigation benchmarks: building the mesh of a bank-sized hall, and N agents walking in it.
#include <benchmark/benchmark.h>

#include "engine/core/random.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "support/bank_room.h"

namespace {

using engine::Vec3;

Vec3 RandomSpot() { return {engine::Random::Range(-18.0f, 18.0f), 0, engine::Random::Range(-13.0f, 13.0f)}; }

void BM_BuildBankNavMesh(benchmark::State& state) {
  auto e = bench_support::StartEngine("navigation");
  bench_support::BuildBankRoom(*e);
  for (auto _ : state) {
    engine::NavMeshCache::Get().Clear();
    benchmark::DoNotOptimize(engine::NavMesh::Build());
  }
}
BENCHMARK(BM_BuildBankNavMesh)->Unit(benchmark::kMillisecond);

// What the main thread pays for a mesh built ahead (behind a loading screen) or kept from an
// earlier load of the same premises: the geometry gathered and keyed, and the mesh taken up.
void BM_LoadPreparedBankNavMesh(benchmark::State& state) {
  auto e = bench_support::StartEngine("navigation");
  bench_support::BuildBankRoom(*e);
  engine::NavMeshCache::Get().Clear();
  engine::NavMesh::Build();
  for (auto _ : state) benchmark::DoNotOptimize(engine::NavMesh::Build());
  state.counters["builds"] = engine::NavMeshCache::Get().counters().builds;
}
BENCHMARK(BM_LoadPreparedBankNavMesh)->Unit(benchmark::kMillisecond);

// One iteration is one headless frame in which N agents walk; arrivals pick a new spot.
void BM_AgentsWalking(benchmark::State& state) {
  auto e = bench_support::StartEngine("navigation");
  bench_support::BuildBankRoom(*e);
  engine::NavMesh::Build();
  std::vector<engine::NavMeshAgent*> agents;
  for (int i = 0; i < state.range(0); ++i) {
    engine::GameObject* o = e->CreateObject("Visitor");
    o->transform().SetPosition(RandomSpot());
    agents.push_back(o->AddComponent<engine::NavMeshAgent>());
    agents.back()->SetDestination(RandomSpot());
  }
  for (auto _ : state) {
    for (auto* a : agents)
      if (a->remainingDistance() < 0.5f) a->SetDestination(RandomSpot());
    e->Frame();
  }
}
BENCHMARK(BM_AgentsWalking)->Arg(10)->Arg(40)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
