// The calls the online services make into the core game, filled in by the core game's managers.
#pragma once
#include <functional>
#include <string>

struct CoreHooks {
  // Restarts the game scene controller's interstitial countdown; returns false when no controller exists.
  static std::function<bool()> resetAdsTimer;
  // Shows or hides the full-screen loading panel with its text.
  static std::function<void(bool enable, const std::string& message)> enableLoadingScreen;
};

// True when the game scene's controller existed and its countdown was restarted.
bool ResetGameControllerAdsTimer();
void HideLoadingScreen();
