// AdMobController: the first ad network's adapter: start-up, one interstitial and one rewarded ad
// kept loaded with growing retries, the reward decision after a close, and the top banner.
#pragma once
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/sdk/mobile_ads.h"
#include "services/ads_mediation_manager.h"

namespace game::AdsMediation {

// Holds one ad network's state and the entry points that AdsMediationManager drives. The facade
// calls InitializeAds to start it, asks IsInterstitialLoaded or CanShowRewaredVideo before calling
// the matching show method, and reads isInitialized and loadBannerMust before it requests a
// banner. Load results come back through the private callbacks, which receive the ad together with
// an optional error.
class AdMobController : public engine::Behaviour {
 public:
  using RewardedVieoResponse = AdsMediationManager::RewardedVieoResponse;

  std::string androidBannerId;
  std::string androidInterstitialId;
  std::string androidRewardedVideoId;
  std::string iosBannerId, iosInterstitialId, iosRewardedVideoId;
  bool isInitialized = false;
  bool initiallyAdsLoaded = false;
  std::shared_ptr<engine::sdk::BannerView> bannerView;
  std::shared_ptr<engine::sdk::InterstitialAd> interstitialAd;
  std::shared_ptr<engine::sdk::RewardedAd> rewardedAd;
  bool rvRewardReceived = false;
  // The facade's DisplayBanner reads this together with isInitialized; while it is false, that
  // call requests no banner.
  bool loadBannerMust = false;
  int interRetryAttempt = 0;
  int rvRetryAttempt = 0;
  // Either may be empty, because the facade passes a null function on when its caller gave none;
  // test before calling.
  RewardedVieoResponse rvSuccessEvent, rvFailEvent;

  void ReadFields(engine::FieldReader& f) override;
  void OnDestroy() override;

  void InitializeAds(bool loadBanner);
  void RequestBannerAd();
  void RemoveBanner();
  void DestroyBannerAd();
  void RequestAndLoadInterstitialAd();
  void DestroyInterstitialAd();
  void ShowInterstitialAd();
  void RequestAndLoadRewardedAd();
  void DestroyRewardedAd();
  void ShowRewardedAd(RewardedVieoResponse success, RewardedVieoResponse failure);
  bool DisplayBanner();
  bool IsInterstitialLoaded();
  bool CanShowRewaredVideo();

 private:
  void OnInitializationComplete();
  void OnInterstitialLoaded(std::shared_ptr<engine::sdk::InterstitialAd> ad,
                            const std::optional<engine::sdk::AdError>& error);
  void OnRewardedLoaded(std::shared_ptr<engine::sdk::RewardedAd> ad, const std::optional<engine::sdk::AdError>& error);
  void SubscribeBanner();
  engine::Routine SubscribeBannerWhenWrapperExists();
  engine::Routine RewardCheck();
};

}  // namespace game::AdsMediation
