// OnlineServicesSeam: the core game's calls into the online services above it (the monetization
// manager's drone deliveries, the offers catalogue's menu video amount); each body is one call to
// its service.
#pragma once

namespace game {

class OnlineServicesSeam {
 public:
  // The drone deliveries of reward boxes, started once per player record (in the game scene; a
  // later game scene resumes them from the record's mark).
  static void StartDroneDelivery();
  // The cash one menu rewarded video pays.
  static int GetCashRVAmount();

  // How often the drone deliveries were started in this run (tests reset it).
  static int droneDeliveriesStarted;
};

}  // namespace game
