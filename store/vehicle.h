// Vehicle: a motel guest's car. It drives an entry route into its bay, lets its guest out, and when
// the guest is back it reverses out of the bay and drives the route backwards off the street.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "store/queue_points.h"

namespace game {

class CustomerMovement;

class Vehicle : public engine::Behaviour {
 public:
  enum class VehicleStatus { MovingIn = 0, Parked = 1, Reversed = 2, MovingOut = 3 };
  static constexpr float kPointReach = 1;
  static constexpr float kGuestOutDelay = 1;
  static constexpr float kGuestOutRetry = 0.5f;

  // Authored.
  float moveSpeed = 6;
  float rotationSpeed = 60;
  engine::Ref<engine::GameObject> customerSpawnPoint;

  // Run time.
  std::vector<engine::Ref<engine::GameObject>> vehicleRoute;
  int customerIndex = 0;
  int parkingIndex = -1;
  int vehicleIndex = 0;
  engine::Ref<engine::GameObject> targetPoint;
  int traverseCount = 0;
  VehicleStatus vehicleStatus = VehicleStatus::MovingIn;
  bool isSpawningCustomer = false;
  engine::Ref<CustomerMovement> customer;  // the guest this car let out, once it has

  void ReadFields(engine::FieldReader& f) override;
  void Update() override;

  // A new car at the route's first point, driving the route into bay `parkingIndex`.
  void OnSpawnNewVehicle(int _customerIndex, int _parkingIndex, int _vehicleIndex, const VehicleEnteringRoute& route);
  // A car put back parked in bay `parkingIndex`; it leaves by the route when its guest comes back.
  void OnSpawnSavedVehicle(int _parkingIndex, int _vehicleIndex, const VehicleEnteringRoute& route);
  // Starts the exit: the bay is freed at once. A car already leaving ignores a second call.
  void OnVehicleLeavingArea();
  engine::GameObject* GetCustomerSpawnPoint() const { return customerSpawnPoint; }
  // Lets the guest out after `wait` seconds, once a queue spot is free; a car lets out one guest.
  void SpawnCustomer(float wait);

 private:
  engine::Routine SpawnCustomerRoutine(float wait);
  const VehicleParkingPoint* Bay() const;
  void Drive();
  void Reverse();
  void NextPoint();
  bool warnedNoTarget_ = false;
};

}  // namespace game
