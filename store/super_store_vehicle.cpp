// The store car's drive into its bay and out again, and the shopper it puts into the car queue.
#include "store/super_store_vehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "store/store_car_shopper.h"
#include "store/store_random.h"
#include "store/super_store_customer.h"
#include "store/super_store_manager.h"
#include "store/wheel_rotater.h"

namespace game {

// Drives one car through its states, one step per frame. OnSpawnNewVehicle has to run first: a new
// car counts as Parked, which MoveVehicle skips. Reaching the bay starts the SpawnCustomer
// routine, which tries PutShopper until it succeeds or the store closes, and LeaveParking then
// frees the bay and starts the car backing out. The index traverseCount climbs the route on the
// way in and descends it on the way out, while bays and queue spots are shared through the hub.
REGISTER_COMPONENT(SuperStoreVehicle);

namespace {

// Turns `t` about the vertical toward facing `goal` by at most `degrees`.
void TurnToward(engine::Transform& t, engine::Vec3 goal, float degrees) {
  // The height difference is dropped so the car stays level on slopes, and a goal straight above
  // or below leaves no direction to normalise.
  engine::Vec3 ahead = goal - t.position();
  ahead.y = 0;
  if (glm::length(ahead) < 1e-4f) return;
  const engine::Quat from = t.rotation();
  const engine::Quat to = engine::LookRotation(glm::normalize(ahead));
  // The angle between two unit quaternions is twice the arc cosine of their dot product. The
  // absolute value is needed because q and -q are the same rotation, and the cap at 1 keeps
  // rounding from making acos return NaN.
  const float angle = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(from, to)))));
  // With 90 degrees to go and 3 allowed, slerp covers 1/30 of the turn. An angle of 0 takes the
  // first branch, so it is never a divisor.
  t.SetRotation(angle <= degrees ? to : glm::slerp(from, to, degrees / angle));
}

}  // namespace

void SuperStoreVehicle::ReadFields(engine::FieldReader& f) {
  f("moveSpeed", moveSpeed)("rotationSpeed", rotationSpeed)("customerSpawnPoint", customerSpawnPoint);
}

void SuperStoreVehicle::OnSpawnNewVehicle(int _customerIndex, int _parkingIndex, int _vehicleIndex,
                                          const std::vector<engine::Ref<engine::GameObject>>& route,
                                          std::vector<SharedStoreItem> wishList) {
  // A second set-up would overwrite parkingIndex, and the first bay would then never be released.
  if (setUp_) {
    engine::log::Warning("Store car {} is already on its way; a second set-up is ignored", vehicleIndex);
    return;
  }
  setUp_ = true;
  customerIndex = _customerIndex;
  parkingIndex = _parkingIndex;
  vehicleIndex = _vehicleIndex;
  vehicleRoute.clear();
  // Empty references are dropped here because the driving code dereferences route entries
  // unchecked.
  for (const auto& point : route)
    if (point) vehicleRoute.push_back(point);
  SuperStoreManager* hub = SuperStoreManager::instance;
  // The bay's approach points and then the bay itself go on the end, so three route points, two
  // approach points and a bay make six entries with the bay at index 5.
  if (hub && parkingIndex >= 0 && parkingIndex < static_cast<int>(hub->parkingPoints.size())) {
    const VehicleParkingPoint& bay = hub->parkingPoints[static_cast<size_t>(parkingIndex)];
    if (bay.parkingReachPoints)
      for (engine::Transform* child : bay.parkingReachPoints->transform().children()) vehicleRoute.emplace_back(child->gameObject());
    if (bay.parkingPoint) vehicleRoute.push_back(bay.parkingPoint);
  }
  // The car is placed on entry 0, which is why the first target is entry 1.
  if (!vehicleRoute.empty())
    transform()->SetPositionAndRotation(vehicleRoute[0]->transform().position(), vehicleRoute[0]->transform().rotation());
  traverseCount = 1;
  vehicleStatus = VehicleStatus::MovingIn;
  targetPoint = vehicleRoute.size() > 1 ? vehicleRoute[1] : nullptr;
  customerWishList = std::move(wishList);
}

bool SuperStoreVehicle::Drive(bool turn) {
  engine::Transform& t = *transform();
  const engine::Vec3 goal = targetPoint->transform().position();
  const float dt = engine::GameTime().deltaTime();
  engine::Vec3 gap = goal - t.position();
  const float distance = glm::length(gap);
  // The step is capped at the remaining distance so the car cannot overshoot: at speed 6 and a
  // 0.02 s frame it moves 0.12. The length test avoids dividing by zero.
  if (distance > 1e-4f) t.SetPosition(t.position() + gap / distance * std::min(moveSpeed * dt, distance));
  // Turns faster while still far from the point, so it lines up before it gets there.
  if (turn) TurnToward(t, goal, (rotationSpeed + distance * dt * kTurnPerMetre) * dt);
  // Measured again after the move, so a point reached in this frame counts at once.
  gap = goal - t.position();
  return glm::length(gap) < kArrive;
}

void SuperStoreVehicle::MoveVehicle() {
  if (vehicleStatus == VehicleStatus::Parked) return;
  if (!targetPoint) {
    engine::log::Warning("Target Point Not Set");
    return;
  }
  // Backing out of the bay keeps the car's heading.
  if (!Drive(vehicleStatus != VehicleStatus::Reversed)) return;
  switch (vehicleStatus) {
    case VehicleStatus::MovingIn:
      // With six entries the count starts at 1; reaching entry 5 raises it to 6, which means the
      // bay has been reached.
      if (++traverseCount >= static_cast<int>(vehicleRoute.size())) {
        // Arrival is accepted within kArrive of the point, so the car is set exactly onto the
        // bay's position and heading.
        transform()->SetPositionAndRotation(targetPoint->transform().position(), targetPoint->transform().rotation());
        OnVehicleReachedToParking();
      } else {
        targetPoint = vehicleRoute[static_cast<size_t>(traverseCount)];
      }
      return;
    case VehicleStatus::Reversed:
      // The last entry is the bay just left, so the way out begins one before it: index 4 of six.
      // A route of fewer than two entries gives a negative index.
      traverseCount = static_cast<int>(vehicleRoute.size()) - 2;
      if (traverseCount < 0) {
        vehicleStatus = VehicleStatus::Parked;
        engine::log::Warning("No Path Found!");
        // A car with no way out would stand in the aisle for good.
        OnVehicleReachToExitPoint();
        return;
      }
      vehicleStatus = VehicleStatus::MovingOut;
      targetPoint = vehicleRoute[static_cast<size_t>(traverseCount)];
      return;
    case VehicleStatus::MovingOut:
      // Entry 0 is still driven to; the count drops below zero only after it has been reached.
      if (--traverseCount < 0) {
        OnVehicleReachToExitPoint();
        return;
      }
      targetPoint = vehicleRoute[static_cast<size_t>(traverseCount)];
      return;
    case VehicleStatus::Parked:
      return;
  }
}

void SuperStoreVehicle::OnVehicleReachedToParking() {
  vehicleStatus = VehicleStatus::Parked;
  SetWheelsTurning(gameObject(), false);
  // Keeps a repeated arrival from starting a second routine, which would bring a second shopper.
  if (spawningCustomer_) return;
  spawningCustomer_ = true;
  StartRoutine(SpawnCustomer(kShopperWait));
}

void SuperStoreVehicle::OnVehicleReachToExitPoint() {
  // Parked makes MoveVehicle return early, so an update before the object is gone does nothing.
  vehicleStatus = VehicleStatus::Parked;
  engine::Destroy(gameObject());
}

engine::Routine SuperStoreVehicle::SpawnCustomer(float waitTime) {
  co_await engine::Wait{waitTime};
  // The hub and its open state are read afresh on each pass, because the store may close while the
  // car waits. The car keeps its bay throughout the retries.
  for (;;) {
    SuperStoreManager* hub = SuperStoreManager::instance;
    if (!hub || !hub->startSpawning) {
      engine::log::Info("Store car {} leaves with its shopper: the store is closed", vehicleIndex);
      // Products promised to that shopper are unsold stock again.
      if (hub) hub->storeItemsList.insert(hub->storeItemsList.end(), customerWishList.begin(), customerWishList.end());
      // Emptied so the products just returned to stock are not also held by the car.
      customerWishList.clear();
      break;
    }
    const int spot = hub->GetEmptyCounterPoint();
    if (spot >= 0 && PutShopper(*hub, spot)) break;
    co_await engine::Wait{kShopperRetry};
  }
  LeaveParking();
}

bool SuperStoreVehicle::PutShopper(SuperStoreManager& hub, int spot) {
  int counter = -1, queue = -1;
  // Checked before products are drawn or an object is created, so this refusal leaves nothing to
  // undo.
  if (!hub.GetEmptyQueuePoint(counter, queue) || hub.availableCustomers.empty()) return false;
  // An empty list, which is what the car park passes, means drawing from the unsold stock now.
  // Drawn products count as promised, so a later failure has to hand them back.
  std::vector<SharedStoreItem> wishes = customerWishList.empty() ? hub.CreateCustomersWishList() : customerWishList;
  if (wishes.empty()) return false;
  // From here the products live only in the local list; leaving them here too would let the
  // closing path return them twice.
  customerWishList.clear();
  // A negative index would turn into a huge size_t, so it is raised to 0 before the modulo.
  const size_t kind = static_cast<size_t>(std::max(customerIndex, 0)) % hub.availableCustomers.size();
  engine::GameObject* object = engine::Instantiate(hub.availableCustomers[kind].name,
                                                   hub.spawnedCustomerParent ? &hub.spawnedCustomerParent->transform() : nullptr);
  auto* shopper = object ? object->GetComponent<SuperStoreCustomer>() : nullptr;
  if (!shopper) {
    engine::log::Warning("The supermarket's shopper template '{}' has no shopper", hub.availableCustomers[kind].name);
    if (object) engine::Destroy(object);
    // The next try finds the car's own list empty and draws a new one from this stock.
    hub.storeItemsList.insert(hub.storeItemsList.end(), wishes.begin(), wishes.end());
    return false;
  }
  engine::GameObject* from = customerSpawnPoint ? customerSpawnPoint.get() : gameObject();
  object->transform().SetPositionAndRotation(from->transform().position(), from->transform().rotation());
  shopper->counterIndex = counter;
  shopper->queueIndex = queue;
  // Both spots are held from now on: the car queue's until the shopper is gone, the counter's as
  // every shopper's is.
  for (CounterPoint* held : {&hub.counterQueue[static_cast<size_t>(spot)],
                             &hub.posCounters[static_cast<size_t>(counter)].CounterQueue[static_cast<size_t>(queue)]}) {
    held->isOccupied = true;
    held->queCustomerRef = object;
  }
  engine::GameObject* door = hub.customerSpawnPoints.empty()
                                 ? nullptr
                                 : hub.customerSpawnPoints[static_cast<size_t>(
                                       StoreRandom().Range(0, static_cast<int>(hub.customerSpawnPoints.size())))].get();
  // From the car by the car park's walkway past its car-queue spot to the door.
  std::vector<engine::Ref<engine::GameObject>> walk = shopperWalkway;
  if (hub.counterQueue[static_cast<size_t>(spot)].queuePoint) walk.push_back(hub.counterQueue[static_cast<size_t>(spot)].queuePoint);
  // The walk and the wishes are moved out here, so neither may be read afterwards.
  object->AddComponent<StoreCarShopper>()->Begin(spot, std::move(walk), door, std::move(wishes));
  broughtShopper = object;
  engine::log::Info("Store car {} lets out a shopper for counter {} spot {}", vehicleIndex, counter, queue);
  return true;
}

void SuperStoreVehicle::LeaveParking() {
  // Only a parked car may start leaving; a call while it is already backing out must not restart
  // the manoeuvre.
  if (vehicleStatus != VehicleStatus::Parked) return;
  engine::Ref<engine::GameObject> reverseTo;
  if (SuperStoreManager* hub = SuperStoreManager::instance) {
    if (parkingIndex >= 0 && parkingIndex < static_cast<int>(hub->parkingPoints.size()))
      reverseTo = hub->parkingPoints[static_cast<size_t>(parkingIndex)].parkingReversePoint;
    hub->ReleaseParkingSpot(parkingIndex);
  }
  // Once released, the bay may go to another car, so this one forgets its index.
  parkingIndex = -1;
  // Without a reverse point the car backs toward the entry before the bay. Failing that it targets
  // itself, where the distance is zero, so the next step counts as arrived and moves on to the
  // exit logic.
  if (!reverseTo && vehicleRoute.size() >= 2) reverseTo = vehicleRoute[vehicleRoute.size() - 2];
  targetPoint = reverseTo ? reverseTo : engine::Ref<engine::GameObject>(gameObject());
  vehicleStatus = VehicleStatus::Reversed;
  SetWheelsTurning(gameObject(), true);
}

}  // namespace game
