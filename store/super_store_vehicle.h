// SuperStoreVehicle: a car that brings a shopper to the supermarket. It drives its entry route and
// its bay's approach into the bay, parks, and a second later puts its shopper into a free spot of the
// store's car queue (trying again every 2 s); then it backs out and leaves by the route it came.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "store/super_store_savable_data.h"

namespace game {

class SuperStoreManager;

enum class VehicleStatus { MovingIn = 0, Parked = 1, Reversed = 2, MovingOut = 3 };

class SuperStoreVehicle : public engine::Behaviour {
 public:
  static constexpr float kArrive = 1;
  static constexpr float kTurnPerMetre = 10;
  static constexpr float kShopperWait = 1;
  static constexpr float kShopperRetry = 2;

  // Authored.
  float moveSpeed = 6;
  float rotationSpeed = 90;
  engine::Ref<engine::GameObject> customerSpawnPoint;

  // Given at set-up.
  std::vector<engine::Ref<engine::GameObject>> vehicleRoute;
  std::vector<SharedStoreItem> customerWishList;
  int customerIndex = 0;
  int parkingIndex = -1;
  int vehicleIndex = 0;
  // The shopper's walk from the car to the store's door, handed by the car park.
  std::vector<engine::Ref<engine::GameObject>> shopperWalkway;

  // Run time.
  engine::Ref<engine::GameObject> targetPoint;
  int traverseCount = 0;
  VehicleStatus vehicleStatus = VehicleStatus::Parked;
  engine::Ref<engine::GameObject> broughtShopper;

  void ReadFields(engine::FieldReader& f) override;
  void Update() override { MoveVehicle(); }

  // Set-up; a car already set up ignores a second one.
  void OnSpawnNewVehicle(int _customerIndex, int _parkingIndex, int _vehicleIndex,
                         const std::vector<engine::Ref<engine::GameObject>>& route, std::vector<SharedStoreItem> wishList);
  void OnVehicleReachedToParking();
  void OnVehicleReachToExitPoint();
  engine::Routine SpawnCustomer(float waitTime);
  void MoveVehicle();
  engine::GameObject* GetCustomerSpawnPoint() const { return customerSpawnPoint.get(); }
  // Backs out of the bay, which is free from then on.
  void LeaveParking();

 private:
  // One step toward `targetPoint`; true on arrival.
  bool Drive(bool turn);
  // A shopper into car-queue spot `spot`, with a counter spot, a wish list and a walk; false when
  // the store has no counter spot or stock for one yet.
  bool PutShopper(SuperStoreManager& hub, int spot);
  bool setUp_ = false;
  bool spawningCustomer_ = false;
};

}  // namespace game
