// The supermarket's car park and the store cars it sends.
#include "store/super_store_parking.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "store/store_random.h"
#include "store/super_store_manager.h"
#include "store/super_store_vehicle.h"

namespace game {

// Start gives the authored bays and car queue to the hub, and Update counts down while the hub has
// both the game started and spawning switched on. When the countdown runs out, a car is tried only
// if a shopper could be placed. SendCar then picks a bay and a route, creates the car and hands it
// the bay's index. Occupancy is kept in the hub's list, which is where the car later gives the bay
// back.
REGISTER_COMPONENT(SuperStoreParking);

void SuperStoreParking::ReadFields(engine::FieldReader& f) {
  f("carPrefabs", carPrefabs)("vehicleRoutePoints", vehicleRoutePoints)("parkingPoints", parkingPoints);
  f("counterQueue", counterQueue)("shopperWalkway", shopperWalkway)("carSpawnDelay", carSpawnDelay);
}

void SuperStoreParking::Start() {
  SuperStoreManager* hub = SuperStoreManager::instance;
  if (!hub) return;
  // Bays and a car queue authored on the hub itself win over the car park's.
  if (hub->parkingPoints.empty()) hub->parkingPoints = std::move(parkingPoints);
  if (hub->counterQueue.empty()) hub->counterQueue = std::move(counterQueue);
  // Cleared whether moved or refused: a moved-from vector has unspecified contents, and a refused
  // list would linger as a second set of bays.
  parkingPoints.clear();
  counterQueue.clear();
  spawningTimer = carSpawnDelay;
}

// The two indices are thrown away and nothing is reserved, so the car asks again once it has
// parked.
bool SuperStoreParking::ShopperCouldGoIn(const SuperStoreManager& hub) {
  int counter = -1, queue = -1;
  return hub.IsCounterQueueHaveSpace() && hub.GetEmptyQueuePoint(counter, queue) && !hub.storeItemsList.empty();
}

void SuperStoreParking::Update() {
  SuperStoreManager* hub = SuperStoreManager::instance;
  if (!hub || !hub->gameStarted || !hub->startSpawning) return;
  spawningTimer -= engine::GameTime().deltaTime();
  if (spawningTimer >= 0) return;
  // A sent car restarts the full delay, 20 s by default; a refusal or a failed send waits only 2
  // s.
  spawningTimer = ShopperCouldGoIn(*hub) && SendCar(*hub) ? carSpawnDelay : kRetry;
}

SuperStoreVehicle* SuperStoreParking::SendCar(SuperStoreManager& hub) {
  const int bay = FirstFreePoint(hub.parkingPoints);
  if (bay < 0 || carPrefabs.empty() || vehicleRoutePoints.empty()) return nullptr;
  const auto& route = vehicleRoutePoints[static_cast<size_t>(StoreRandom().Range(0, static_cast<int>(vehicleRoutePoints.size())))];
  // Templates take turns: with three, indices 0, 1, 2, 3 pick 0, 1, 2, 0. A failed send does not
  // advance the turn.
  const size_t kind = static_cast<size_t>(spawnedVehicleIndex) % carPrefabs.size();
  engine::GameObject* object = engine::Instantiate(carPrefabs[kind].name);
  auto* car = object ? object->GetComponent<SuperStoreVehicle>() : nullptr;
  if (!car) {
    engine::log::Warning("The store car template '{}' has no store car", carPrefabs[kind].name);
    if (object) engine::Destroy(object);
    return nullptr;
  }
  // The bay is the car's from the moment it is handed out.
  hub.parkingPoints[static_cast<size_t>(bay)].isOccupied = true;
  car->shopperWalkway = shopperWalkway;
  // At least 1, so the modulo below never divides by zero.
  const int customers = std::max(static_cast<int>(hub.availableCustomers.size()), 1);
  car->OnSpawnNewVehicle(spawnedCustomerIndex, bay, spawnedVehicleIndex, route.routePoints, {});
  spawnedCustomerIndex = (spawnedCustomerIndex + 1) % customers;
  ++spawnedVehicleIndex;
  return car;
}

}  // namespace game
