// The supermarket bought and open beside the bank, for the benchmarks of a busy street.
#pragma once
#include <memory>
#include <string>

#include "core/player_data_manager.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "store/super_store_manager.h"

namespace bench_support {

// The store bought and opened with `shoppers` shoppers sent in at once, each holding a spot of a
// queue long enough for all of them.
inline void OpenTheStore(engine::Engine& eng, int shoppers) {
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

}  // namespace bench_support
