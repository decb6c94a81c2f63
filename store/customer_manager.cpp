// The motel's spawner, reception queue, room decisions, counts and restore.
#include "store/customer_manager.h"

#include <algorithm>
#include <string>

#include "core/game_controller.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/singleton.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/text_mesh.h"
#include "store/customer_movement.h"
#include "store/vehicle.h"
#include "ui/hud_motel.h"

namespace game {

// Counts down to the next guest's car, spawns it when a bay and a queue spot are free, and serves
// the guest who has reached the counter. Update holds this back until the game has started and the
// player's level has opened the motel. Guests report back through the shared instance when they
// reach the counter, get a room or leave. Room decisions look for a guest whose status is
// AtCounter, and RefreshPanel runs after them so the panel matches. A restore bypasses the
// countdown and puts car and guest straight into a bay.
CustomerManager* CustomerManager::instance = nullptr;
REGISTER_COMPONENT(CustomerManager);

namespace {
engine::Transform* ParentOf(const engine::Ref<engine::GameObject>& parent) {
  return parent ? &parent->transform() : nullptr;
}

template <class T>
bool Inside(int index, const std::vector<T>& list) {
  return index >= 0 && index < static_cast<int>(list.size());
}
}  // namespace

void CustomerManager::ReadFields(engine::FieldReader& f) {
  f("appproxCustomerSpawnDelay", appproxCustomerSpawnDelay)("spawnedVehicleParent", spawnedVehicleParent);
  f("spawnedCustomerParent", spawnedCustomerParent)("availableCustomers", availableCustomers)("availableCars", availableCars);
  f("vehicleRoutePoints", vehicleRoutePoints)("exitRoutePoints", exitRoutePoints)("parkingPoints", parkingPoints);
  f("counterQueue", counterQueue)("receptionist", receptionist)("motelOpenLevel", motelOpenLevel);
  f("roomPoints", roomPoints)("roomStayTime", roomStayTime)("openSignText", openSignText)("closedSigns", closedSigns);
}

// A later manager leaves the first one in place.
void CustomerManager::Awake() {
  if (!instance) instance = this;
}

void CustomerManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void CustomerManager::Start() {
  // This event drives gameStarted, and Update does nothing while that is false.
  if (GameController::instance)
    GameController::instance->changeGameStatus.Subscribe(this, [this](bool started) { UpdateGameStatus(started); });
  ShowOpenState();
}

void CustomerManager::OpenMotel(bool open) {
  startSpawning = open;
  // A zero timer goes negative on the next Update that adds time, so the first car comes at once
  // instead of after a full delay.
  if (open) spawningTimer = 0;
  engine::log::Info("The motel {}", open ? "opens" : "closes");
  ShowOpenState();
}

void CustomerManager::ShowOpenState() {
  if (openSignText) openSignText->text = startSpawning ? "OPEN" : "CLOSED";
  for (const auto& sign : closedSigns)
    if (sign) sign->SetActive(!startSpawning);
}

float CustomerManager::NextSpawnDelay(float d) {
  // Below -2 the upper bound would fall under the lower bound of 0, so a fixed 5 seconds is used.
  // Otherwise 10 gives 8 to 12 seconds, and 1 gives 0 to 3 because the lower bound is clamped.
  if (d + 2 < 0) return 5;
  return engine::Random::Range(std::max(d - 2, 0.0f), d + 2);
}

void CustomerManager::Update() {
  if (!gameStarted) return;
  // The motel opens by itself once the player has reached its level; nothing else opens it.
  if (!startSpawning) {
    if (CurrentPlayer() && CurrentPlayerLevel() >= motelOpenLevel) OpenMotel(true);
    return;
  }
  spawningTimer -= engine::GameTime().deltaTime();
  if (spawningTimer < 0) SpawnNewVehicle();
}

const VehicleEnteringRoute* CustomerManager::RandomRoute() const {
  if (vehicleRoutePoints.empty()) return nullptr;
  return &vehicleRoutePoints[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(vehicleRoutePoints.size())))];
}

// Everything the car needs is checked before anything is created. A failed attempt adds
// kNoRoomRetry to the slightly negative timer, so -0.02 becomes 4.98 and the next try comes about
// five seconds later.
void CustomerManager::SpawnNewVehicle() {
  const int bay = GetEmptyParkingSpot();
  const VehicleEnteringRoute* route = RandomRoute();
  if (bay < 0 || !IsCounterQueueHaveSpace() || !route || availableCars.empty() || availableCustomers.empty()) {
    spawningTimer += kNoRoomRetry;
    return;
  }
  // An index at or past the end of its list wraps round; the empty checks above rule out a
  // division by zero.
  spawnedVehicleIndex %= static_cast<int>(availableCars.size());
  spawnedCustomerIndex %= static_cast<int>(availableCustomers.size());
  engine::GameObject* object =
      engine::Instantiate(availableCars[static_cast<size_t>(spawnedVehicleIndex)].name, ParentOf(spawnedVehicleParent));
  Vehicle* car = object ? object->GetComponent<Vehicle>() : nullptr;
  if (!car) {
    engine::log::Warning("The motel's car template {} has no Vehicle", availableCars[static_cast<size_t>(spawnedVehicleIndex)].name);
    if (object) engine::Destroy(object);
    spawningTimer += kNoRoomRetry;
    return;
  }
  // The bay is marked only once a real Vehicle exists, so a failed spawn leaves it free for the
  // next try.
  parkingPoints[static_cast<size_t>(bay)].isOccupied = true;
  engine::log::Info("Motel bay {} taken by a guest's car", bay);
  car->OnSpawnNewVehicle(spawnedCustomerIndex, bay, spawnedVehicleIndex, *route);
  // The two lists advance separately, so guests and cars are paired differently when their sizes
  // differ: two guests and three cars give six pairings before the first one returns.
  spawnedCustomerIndex = (spawnedCustomerIndex + 1) % static_cast<int>(availableCustomers.size());
  spawnedVehicleIndex = (spawnedVehicleIndex + 1) % static_cast<int>(availableCars.size());
  spawningTimer = NextSpawnDelay(appproxCustomerSpawnDelay);
}

void CustomerManager::ReleaseParkingSpot(int parkingIndex) {
  if (Inside(parkingIndex, parkingPoints)) parkingPoints[static_cast<size_t>(parkingIndex)].isOccupied = false;
}

// Frees spot 0 and moves the waiting guests forward. With spots 0, 1 and 2 taken, the guest at 1
// goes to 0, the guest at 2 goes to 1, and spot 2 ends up free.
void CustomerManager::OnRemoveCustomerFromQueue() {
  if (counterQueue.empty()) return;
  ReleasePoint(counterQueue[0]);
  size_t cursor = 0;
  for (size_t i = 1; i < counterQueue.size(); ++i) {
    if (!counterQueue[i].isOccupied) continue;
    CounterPoint& to = counterQueue[cursor];
    to.isOccupied = true;
    // The guest reference is copied before its old spot is released. The target index stays below
    // i, so the release never hits the spot just filled.
    to.queCustomerRef = counterQueue[i].queCustomerRef;
    ReleasePoint(counterQueue[i]);
    if (to.queCustomerRef)
      if (auto* guest = to.queCustomerRef->GetComponent<CustomerMovement>())
        guest->UpdateQueueSpot(static_cast<int>(cursor), to.queuePoint);
    cursor = i;
  }
}

// The call is scheduled on the manager, so it does not depend on the departing guest still
// existing.
void CustomerManager::MoveQueueUpSoon() {
  Invoke([this] { OnRemoveCustomerFromQueue(); }, kQueueMoveDelay);
}

// Returns null while the front guest is still walking, because AtCounter is set on arrival and not
// when the spot is given. If several guests had that status, the last in the list would be
// returned.
CustomerMovement* CustomerManager::GetCustomerAtCounter() const {
  CustomerMovement* found = nullptr;
  for (const auto& guest : customersList)
    if (guest && guest->customerStatus == CustomerMovement::CustomerStatus::AtCounter) found = guest.get();
  return found;
}

// References whose guest is gone are dropped in the same pass, and a guest that is not in the list
// changes nothing.
void CustomerManager::RemoveFromCustomersList(const CustomerMovement* guest) {
  std::erase_if(customersList, [guest](const engine::Ref<CustomerMovement>& g) { return !g || g.get() == guest; });
}

void CustomerManager::OnAllotRoom() {
  // Incremented before use, so the first room given is reported as CusServe_1.
  ++totalAllotedCustomers;
  if (GameManager::instance) GameManager::instance->CallFireBase("CusServe_" + std::to_string(totalAllotedCustomers));
  if (engine::Prefs::GetInt(kServedPref, 0) == 0) engine::Prefs::SetInt(kServedPref, 1);
}

bool CustomerManager::IsCustomerServed() { return engine::Prefs::GetInt(kServedPref, 0) == 1; }

void CustomerManager::AssignRoomAtCounter() {
  CustomerMovement* guest = GetCustomerAtCounter();
  if (!guest) {
    engine::log::Info("No motel guest at the counter to give a room");
    return;
  }
  engine::log::Info("Motel guest gets room {}", guest->roomNumber);
  // OnRoomAssigned sets the guest to Idle before its first wait, which is what stops
  // GetCustomerAtCounter from finding it for a second room.
  guest->StartRoutine(guest->OnRoomAssigned());
  OnAllotRoom();
  RefreshPanel();
}

void CustomerManager::DeclineRoomAtCounter() {
  CustomerMovement* guest = GetCustomerAtCounter();
  if (!guest) {
    engine::log::Info("No motel guest at the counter to decline");
    return;
  }
  engine::log::Info("Motel guest for room {} declined", guest->roomNumber);
  // Without a receptionist, OnRejectRoomRequest sets the guest to Leaving, counts the refusal and
  // schedules the queue to move up.
  if (receptionist)
    guest->OnRejectRoomRequestReceptionist();
  else
    guest->OnRejectRoomRequest();
  RefreshPanel();
}

void CustomerManager::UpdatePlayerAtCounter(bool atCounter) {
  playerAtCounter = atCounter;
  // The panel has to be closed here, because RefreshPanel returns early once playerAtCounter is
  // false.
  if (!atCounter && HudMotel::instance) HudMotel::instance->DisableCustomerServingPanel();
  RefreshPanel();
}

void CustomerManager::OnCustomerAtCounter() { RefreshPanel(); }

// Behind the counter the panel asks while a guest waits at it; the panel is left alone elsewhere.
void CustomerManager::RefreshPanel() {
  HudMotel* panel = HudMotel::instance;
  if (!panel || !playerAtCounter) return;
  // The button callbacks look up instance when pressed instead of holding this manager, so a press
  // with no manager present does nothing.
  if (GetCustomerAtCounter())
    panel->EnableCustomerServingPanel([] { if (instance) instance->AssignRoomAtCounter(); },
                                      [] { if (instance) instance->DeclineRoomAtCounter(); });
  else
    panel->DisableCustomerServingPanel();
}

// Gives one point or an empty list, the latter for an index out of range or an unset point. A
// guest with an empty list starts its stay without walking.
std::vector<engine::Ref<engine::GameObject>> CustomerManager::RoomPointsFor(int parkingIndex) const {
  if (Inside(parkingIndex, roomPoints) && roomPoints[static_cast<size_t>(parkingIndex)])
    return {roomPoints[static_cast<size_t>(parkingIndex)]};
  return {};
}

CustomerMovement* CustomerManager::SpawnSavedCustomer(int customerIndex, int vehicleIndex, int parkingIndex, bool isOnTopFloor,
                                                      engine::GameObject* standingPoint,
                                                      const std::vector<engine::Ref<engine::GameObject>>& _roamPoints) {
  // All three indices are checked before anything is created, so bad saved values return null with
  // nothing to undo.
  if (!Inside(parkingIndex, parkingPoints) || !Inside(customerIndex, availableCustomers) || !Inside(vehicleIndex, availableCars))
    return nullptr;
  // A bay holds one car: a second restore into it would park two cars and two guests there.
  if (parkingPoints[static_cast<size_t>(parkingIndex)].isOccupied) {
    engine::log::Warning("Motel bay {} is taken: the saved guest is not put back", parkingIndex);
    return nullptr;
  }
  const VehicleEnteringRoute* route = RandomRoute();
  engine::GameObject* carObject =
      engine::Instantiate(availableCars[static_cast<size_t>(vehicleIndex)].name, ParentOf(spawnedVehicleParent));
  Vehicle* car = carObject ? carObject->GetComponent<Vehicle>() : nullptr;
  // The guest is created only if the car is usable, so the single check on guest below covers
  // failures of either template, and whatever was created is destroyed.
  engine::GameObject* guestObject = car ? engine::Instantiate(availableCustomers[static_cast<size_t>(customerIndex)].name,
                                                              ParentOf(spawnedCustomerParent))
                                        : nullptr;
  CustomerMovement* guest = guestObject ? guestObject->GetComponent<CustomerMovement>() : nullptr;
  if (!guest) {
    if (carObject) engine::Destroy(carObject);
    if (guestObject) engine::Destroy(guestObject);
    return nullptr;
  }
  parkingPoints[static_cast<size_t>(parkingIndex)].isOccupied = true;
  // Unlike a fresh spawn, a restore goes ahead without a route and passes an empty one.
  car->OnSpawnSavedVehicle(parkingIndex, vehicleIndex, route ? *route : VehicleEnteringRoute{});
  car->customer = guest;
  // Comes after the car has been given its bay, because the guest works out its room number from
  // the car's parkingIndex.
  guest->SpawnSavedCustomer(car, standingPoint, _roamPoints, isOnTopFloor);
  return guest;
}

}  // namespace game
