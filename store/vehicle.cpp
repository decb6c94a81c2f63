// The motel car's drive in, its guest getting out, and its exit.
#include "store/vehicle.h"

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
#include "store/customer_manager.h"
#include "store/customer_movement.h"

namespace game {

// Steps a car through its states once a frame: MovingIn along the route, Parked, Reversed to the
// bay's reverse point, then MovingOut down the same route until it is destroyed past index 0.
// traverseCount is the index in vehicleRoute that targetPoint is taken from, and NextPoint counts
// it up on the way in and down on the way out. Reaching the bay starts a routine that waits for
// queue space and creates the guest. One of the two OnSpawn methods has to set the route and bay
// index first, and CustomerManager supplies the bays, the queue and the guest templates.
REGISTER_COMPONENT(Vehicle);

namespace {
void SnapTo(engine::Transform* t, const engine::GameObject* pose) {
  if (pose) t->SetPositionAndRotation(pose->transform().position(), pose->transform().rotation());
}

// `from` turned toward `to` by at most `degrees`.
engine::Quat RotateTowards(engine::Quat from, engine::Quat to, float degrees) {
  // A quaternion's dot product gives the cosine of half the angle, hence the factor 2: a dot of
  // 0.7071 means 45 degrees doubled to 90. abs treats q and -q as the same rotation, and min keeps
  // rounding above 1 from turning acos into NaN.
  const float angle = glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(from, to)))));
  if (angle <= degrees || angle < 1e-3f) return to;
  // The allowed turn as a share of the whole: 1.5 degrees out of 90 blends by 1/60.
  return glm::slerp(from, to, degrees / angle);
}
}  // namespace

void Vehicle::ReadFields(engine::FieldReader& f) {
  f("moveSpeed", moveSpeed)("rotationSpeed", rotationSpeed)("customerSpawnPoint", customerSpawnPoint);
}

// Null without a manager or with an index outside its list, such as the default -1. The pointer
// goes into the manager's vector, so use it at once and do not keep it across frames.
const VehicleParkingPoint* Vehicle::Bay() const {
  const CustomerManager* manager = CustomerManager::instance;
  if (!manager || parkingIndex < 0 || parkingIndex >= static_cast<int>(manager->parkingPoints.size())) return nullptr;
  return &manager->parkingPoints[static_cast<size_t>(parkingIndex)];
}

void Vehicle::OnSpawnNewVehicle(int _customerIndex, int _parkingIndex, int _vehicleIndex, const VehicleEnteringRoute& route) {
  customerIndex = _customerIndex;
  parkingIndex = _parkingIndex;
  vehicleIndex = _vehicleIndex;
  vehicleRoute = route.routePoints;
  // The bay's own point becomes the last entry; Reverse relies on this when it starts the way out
  // at the entry before it.
  if (const VehicleParkingPoint* bay = Bay()) vehicleRoute.push_back(bay->parkingPoint);
  if (!vehicleRoute.empty()) SnapTo(transform(), vehicleRoute.front());
  // The car already stands on entry 0, so the first target is entry 1. A route with fewer than two
  // entries leaves the target empty, and Drive then only logs.
  traverseCount = 1;
  vehicleStatus = VehicleStatus::MovingIn;
  targetPoint = vehicleRoute.size() > 1 ? vehicleRoute[1] : engine::Ref<engine::GameObject>{};
}

void Vehicle::OnSpawnSavedVehicle(int _parkingIndex, int _vehicleIndex, const VehicleEnteringRoute& route) {
  parkingIndex = _parkingIndex;
  vehicleIndex = _vehicleIndex;
  vehicleRoute = route.routePoints;
  if (const VehicleParkingPoint* bay = Bay()) {
    SnapTo(transform(), bay->parkingPoint);
    // The reverse point takes the last place here instead of the parking point, which keeps the
    // route's length the same as for a car that drove in, so Reverse finds the same entry to leave
    // by.
    vehicleRoute.push_back(bay->parkingReversePoint);
  }
  vehicleStatus = VehicleStatus::Parked;
}

void Vehicle::Update() {
  switch (vehicleStatus) {
    case VehicleStatus::MovingIn:
    case VehicleStatus::MovingOut:
      Drive();
      break;
    case VehicleStatus::Reversed:
      Reverse();
      break;
    case VehicleStatus::Parked:
      break;
  }
}

void Vehicle::Drive() {
  if (!targetPoint) {
    // Once per lost target, not every frame.
    if (!warnedNoTarget_) engine::log::Info("Target Point Not Set");
    warnedNoTarget_ = true;
    return;
  }
  warnedNoTarget_ = false;
  const float dt = engine::GameTime().deltaTime();
  const engine::Vec3 here = transform()->position();
  const engine::Vec3 goal = targetPoint->transform().position();
  const engine::Vec3 gap = goal - here;
  const float distance = glm::length(gap);
  const float step = moveSpeed * dt;
  // Landing on the goal when it is within one step prevents overshoot, and also keeps a zero
  // distance out of the division.
  const engine::Vec3 next = distance <= step ? goal : here + gap / distance * step;
  transform()->SetPosition(next);
  const float left = glm::length(goal - next);
  // Height is dropped so the car turns on the spot plane without pitching, and a nearly vertical
  // gap is skipped because it has no heading to normalise.
  const engine::Vec3 ahead{gap.x, 0, gap.z};
  if (glm::length(ahead) > 1e-3f) {
    // Degrees for this frame, slightly more when the target is far. With rotationSpeed 60, 20
    // units left and a 0.02 s frame, the rate is 60 + 4 = 64 degrees a second, so 1.28 degrees.
    const float degrees = (rotationSpeed + 10 * left * dt) * dt;
    transform()->SetRotation(RotateTowards(transform()->rotation(), engine::LookRotation(glm::normalize(ahead)), degrees));
  }
  // The reach of one unit moves the car on before it touches a point, which rounds off its
  // corners.
  if (left < kPointReach) NextPoint();
}

void Vehicle::NextPoint() {
  if (vehicleStatus == VehicleStatus::MovingIn) {
    // With three route points and the bay, the route has 4 entries: the count goes 2, 3, and at 4
    // the car has arrived.
    ++traverseCount;
    if (traverseCount < static_cast<int>(vehicleRoute.size())) {
      targetPoint = vehicleRoute[static_cast<size_t>(traverseCount)];
      return;
    }
    // In the bay.
    if (const VehicleParkingPoint* bay = Bay()) SnapTo(transform(), bay->parkingPoint);
    // Arrival counts from up to a unit away, so the snap above closes the rest before the car is
    // marked Parked.
    targetPoint = nullptr;
    vehicleStatus = VehicleStatus::Parked;
    SpawnCustomer(kGuestOutDelay);
    return;
  }
  --traverseCount;
  // Entry 0 is the street end; once it has been reached the count falls to -1 and the car is
  // removed.
  if (traverseCount < 0) {
    engine::Destroy(gameObject());
    return;
  }
  targetPoint = vehicleRoute[static_cast<size_t>(traverseCount)];
}

void Vehicle::OnVehicleLeavingArea() {
  if (vehicleStatus == VehicleStatus::Reversed || vehicleStatus == VehicleStatus::MovingOut) return;
  vehicleStatus = VehicleStatus::Reversed;
  const VehicleParkingPoint* bay = Bay();
  // Without a bay the target is empty, and Reverse then skips the backing out and goes straight on
  // to the route.
  targetPoint = bay ? bay->parkingReversePoint : engine::Ref<engine::GameObject>{};
  if (CustomerManager::instance) CustomerManager::instance->ReleaseParkingSpot(parkingIndex);
  engine::log::Info("Motel bay {} is free: its car reverses out", parkingIndex);
}

void Vehicle::Reverse() {
  if (targetPoint) {
    const engine::Vec3 here = transform()->position();
    const engine::Vec3 goal = targetPoint->transform().position();
    const engine::Vec3 gap = goal - here;
    const float distance = glm::length(gap);
    // Backing out runs at half speed and leaves the rotation alone, so the car keeps the heading
    // it parked with.
    const float step = moveSpeed * 0.5f * engine::GameTime().deltaTime();
    transform()->SetPosition(distance <= step ? goal : here + gap / distance * step);
    if (glm::length(goal - transform()->position()) >= kPointReach) return;
  }
  // Skips the last entry, the one added for the bay: with 4 entries the way out starts at index 2.
  // Fewer than two entries leave nothing to follow, and the car goes back to Parked.
  traverseCount = static_cast<int>(vehicleRoute.size()) - 2;
  if (traverseCount < 0) {
    vehicleStatus = VehicleStatus::Parked;
    engine::log::Info("No Path Found!");
    return;
  }
  vehicleStatus = VehicleStatus::MovingOut;
  targetPoint = vehicleRoute[static_cast<size_t>(traverseCount)];
}

void Vehicle::SpawnCustomer(float wait) {
  // Covers both a routine still waiting and a guest already out, so repeated calls cannot produce
  // two guests.
  if (isSpawningCustomer || customer) {
    engine::log::Info("Motel car {} already lets its guest out", parkingIndex);
    return;
  }
  isSpawningCustomer = true;
  StartRoutine(SpawnCustomerRoutine(wait));
}

engine::Routine Vehicle::SpawnCustomerRoutine(float wait) {
  co_await engine::Wait{wait};
  CustomerManager* manager = CustomerManager::instance;
  while (manager && !manager->IsCounterQueueHaveSpace()) co_await engine::Wait{kGuestOutRetry};
  manager = CustomerManager::instance;
  if (!manager || manager->availableCustomers.empty()) {
    isSpawningCustomer = false;
    co_return;
  }
  // An index beyond the list picks the nearest template: 7 with three templates gives 2. The empty
  // check above matters, since the upper bound would otherwise be -1.
  const size_t index = static_cast<size_t>(std::clamp(customerIndex, 0, static_cast<int>(manager->availableCustomers.size()) - 1));
  engine::GameObject* object = engine::Instantiate(
      manager->availableCustomers[index].name, manager->spawnedCustomerParent ? &manager->spawnedCustomerParent->transform() : nullptr);
  CustomerMovement* guest = object ? object->GetComponent<CustomerMovement>() : nullptr;
  // Must be cleared before the retry below, because SpawnCustomer refuses while it is set.
  isSpawningCustomer = false;
  if (!guest) {
    engine::log::Warning("The motel's guest template {} has no CustomerMovement", manager->availableCustomers[index].name);
    if (object) engine::Destroy(object);
    co_return;
  }
  const int spot = TakeFreeSpot(manager->counterQueue, object);
  if (spot < 0) {
    // The spot went in the same frame: try again as a waiting car does.
    engine::Destroy(object);
    SpawnCustomer(kGuestOutRetry);
    co_return;
  }
  // Set only once a queue spot is held, so a failed try leaves the car free to let its guest out
  // later.
  customer = guest;
  manager->customersList.emplace_back(guest);
  if (auto rooms = manager->RoomPointsFor(parkingIndex); !rooms.empty()) guest->roamPoints = std::move(rooms);
  // Room numbers count from one: bay 0 is room 1.
  guest->roomNumber = parkingIndex + 1;
  guest->SpawnNewCustomer(this, spot, manager->counterQueue[static_cast<size_t>(spot)].queuePoint);
}

}  // namespace game
