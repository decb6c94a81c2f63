// SuperStoreParking: the supermarket's car park. It hands its bays and car queue to the store's hub,
// which owns them from then on, and while the store is open sends a store car along an entry route
// into the lowest free bay every `carSpawnDelay` seconds, when a shopper could go in.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/template_ref.h"
#include "store/queue_points.h"

namespace game {

class SuperStoreManager;
class SuperStoreVehicle;

class SuperStoreParking : public engine::Behaviour {
 public:
  static constexpr float kRetry = 2;

  // Authored.
  std::vector<engine::TemplateRef> carPrefabs;
  std::vector<VehicleEnteringRoute> vehicleRoutePoints;
  std::vector<VehicleParkingPoint> parkingPoints;
  std::vector<CounterPoint> counterQueue;
  std::vector<engine::Ref<engine::GameObject>> shopperWalkway;
  float carSpawnDelay = 20;

  // Run time.
  float spawningTimer = 0;
  int spawnedVehicleIndex = 0;
  int spawnedCustomerIndex = 0;

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void Update() override;

  // A store car into the lowest free bay; none when every bay is taken or nothing could drive.
  SuperStoreVehicle* SendCar(SuperStoreManager& hub);

 private:
  // The store could take a shopper now: a car-queue spot, a counter spot and unsold stock.
  static bool ShopperCouldGoIn(const SuperStoreManager& hub);
};

}  // namespace game
