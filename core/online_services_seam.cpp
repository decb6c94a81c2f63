// The stand-in answers of the online services seam.
#include "core/online_services_seam.h"

#include "engine/core/log.h"
#include "services/monetization_manager.h"
#include "services/store_manager.h"

namespace game {

// Passes the core game's calls on to the online managers, each only when its manager's instance
// exists.
int OnlineServicesSeam::droneDeliveriesStarted = 0;

void OnlineServicesSeam::StartDroneDelivery() {
  engine::log::Info("Drone deliveries started");
  // Counted whether or not a manager is there to start them.
  ++droneDeliveriesStarted;
  if (MonetizationManager* manager = MonetizationManager::instance) manager->StartDroneDelivery();
}

int OnlineServicesSeam::GetCashRVAmount() {
  return StoreManager::Instance ? StoreManager::Instance->GetCashRVAmount() : StoreManager::kDefaultCashRVAmount;
}

}  // namespace game
