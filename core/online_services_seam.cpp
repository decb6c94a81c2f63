// The stand-in answers of the online services seam.
#include "core/online_services_seam.h"

#include "engine/core/log.h"

namespace game {

namespace {
constexpr int kDefaultCashRVAmount = 40;
}

int OnlineServicesSeam::droneDeliveriesStarted = 0;

void OnlineServicesSeam::StartDroneDelivery() {
  engine::log::Info("Drone deliveries started");
  ++droneDeliveriesStarted;
}

int OnlineServicesSeam::GetCashRVAmount() { return kDefaultCashRVAmount; }

}  // namespace game
