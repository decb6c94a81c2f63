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
#include "store/super_store_manager.h"
#include "support/open_bank.h"

namespace {

constexpr float kStep = static_cast<float>(engine::Engine::kHeadlessStep);

// The store bought and opened with `shoppers` shoppers sent in at once, each holding a spot of a
// queue long enough for all of them.
void OpenTheStore(engine::Engine& eng, int shoppers) {
  game::SuperStoreManager& hub = *game::SuperStoreManager::instance;
  game::CurrentPlayer()->playerLevel = hub.superStoreReqLevel;
  game::CurrentPlayer()->playerCash = hub.superStorePrice + hub.posCounters[0].Cost;
  hub.OnPurchaseSuperStore();
  auto& queue = hub.posCounters[0].CounterQueue;
  while (static_cast<int>(queue.size()) < shoppers) {
    engine::GameObject* spot = eng.CreateObject("BenchQueueSpot_" + std::to_string(queue.size()));
    spot->transform().SetPosition({-21.3f - 0.8f * static_cast<float>(queue.size() % 3), 0,
                                   -40.9f + 1.2f * static_cast<float>(queue.size() / 3)});
    game::CounterPoint point;
    point.queuePoint = spot;
    queue.push_back(point);
  }
  for (int i = 0; i < shoppers * 5; ++i) {
    auto item = std::make_shared<game::SuperStoreItems>();
    item->subCatId = i % 3;
    item->itemId = i % 3;
    item->rackId = -1;
    item->sellingPrice = 1.5f;
    hub.OnAddItem(item);
  }
  for (int i = 0; i < shoppers; ++i) hub.SpawnNewCustomer();
  hub.appproxCustomerSpawnDelay = 1e9f;  // no more than those
  hub.OpenSuperStore(true);
  hub.spawningTimer = 1e9f;
}

void BM_OpenBankAndStoreFrame(benchmark::State& state) {
  engine::log::SetConsoleLevel(spdlog::level::err);
  const int shoppers = static_cast<int>(state.range(0));
  const auto dir = std::filesystem::temp_directory_path() / "larkfield-bench-store";
  std::filesystem::remove_all(dir);
  engine::Engine eng({dir.string(), "", true, 7});
  bench_support::OpenTheBank(eng);
  bench_support::FillTheBank(eng, 40);
  OpenTheStore(eng, shoppers);
  for (auto _ : state) eng.Frame(kStep);
  state.counters["shoppers"] = static_cast<double>(engine::FindObjectsOfType<game::SuperStoreCustomer>().size());
}
BENCHMARK(BM_OpenBankAndStoreFrame)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
