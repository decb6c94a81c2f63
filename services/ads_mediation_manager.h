// AdsMediationManager: the one entry point for interstitials, rewarded videos and the banner.
#pragma once
#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/sdk/consent_controller.h"

namespace game::AdsMediation {

class AdMobController;
class MaxAdsManager;

class AdsMediationManager : public engine::Behaviour {
 public:
  // A rewarded request's answer: the message of its success or failure.
  using RewardedVieoResponse = std::function<void(const std::string&)>;

  bool displayAdmobBanner = false;
  float interstitialAdDelay = 30;
  static AdsMediationManager* instance;
  engine::Ref<engine::sdk::ConsentController> consentController;
  engine::Ref<AdMobController> admobAds;
  engine::Ref<MaxAdsManager> maxAds;
  int mediationToUse = -1;  // 0: the mediation network; any other value: the first network
  float interAdDelayTimer = 0;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void InitializeMediationAds(int mediationVal);
  void CheckForConsent();
  void InitializeAds();
  bool IsAdsInitialized();
  bool CanShowInterstitial();
  void ShowInterstitial();
  // Exactly one of the two is called (when present) with its message.
  void ShowRewardedVideo(RewardedVieoResponse success, RewardedVieoResponse failure);
  // As above, but neither callback runs once `caller` has been destroyed.
  void ShowRewardedVideo(engine::Behaviour* caller, RewardedVieoResponse success, RewardedVieoResponse failure);
  void DisplayBanner();
  void RemoveBannerAd();
  void HideBannerAdd();
  void OnInterClosedForNonRewardedAd();
  void OnInterstitialClosed();
  void ShowTestInterstitial();

 private:
  void OnConsentGathered(const std::optional<std::string>& error);
  bool FirstNetworkHasInterstitial() const;
  bool FirstNetworkHasRewarded() const;
  bool SecondNetworkHasInterstitial() const;
  void ShowSelectedInterstitial();
};

}  // namespace game::AdsMediation

namespace game {
using AdsMediation::AdsMediationManager;
}  // namespace game
