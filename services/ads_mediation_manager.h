// AdsMediationManager: the ads facade kept for the whole run: the interstitial delay gate and
// the banner. The ad networks behind it join later; until then none has an interstitial loaded.
#pragma once
#include "engine/core/behaviour.h"

namespace game {

class AdsMediationManager : public engine::Behaviour {
 public:
  static AdsMediationManager* instance;

  float interstitialAdDelay = 30;  // authored
  float interAdDelayTimer = 0;
  // Whether the selected network holds an interstitial ready to show.
  bool interstitialLoaded = false;
  int interstitialsShown = 0;
  bool bannerShown = false;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  bool CanShowInterstitial() const { return interAdDelayTimer <= 0 && interstitialLoaded; }
  void ShowInterstitial();
  void HideBannerAdd() { bannerShown = false; }
};

}  // namespace game
