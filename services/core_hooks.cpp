// The core-game hooks of the online services; unset hooks mean "not in the game scene".
#include "services/core_hooks.h"

std::function<bool()> CoreHooks::resetAdsTimer;
std::function<void(bool, const std::string&)> CoreHooks::enableLoadingScreen;

bool ResetGameControllerAdsTimer() { return CoreHooks::resetAdsTimer && CoreHooks::resetAdsTimer(); }

void HideLoadingScreen() {
  if (CoreHooks::enableLoadingScreen) CoreHooks::enableLoadingScreen(false, "");
}
