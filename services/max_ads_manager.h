// MaxAdsManager: the mediation network's adapter: start-up with the SDK key, interstitials and
// rewarded videos with growing retries, the reward decision, and revenue reports.
#pragma once
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/sdk/mediation_sdk.h"
#include "services/ads_mediation_manager.h"

namespace game::AdsMediation {

class MaxAdsManager : public engine::Behaviour {
 public:
  using RewardedVieoResponse = AdsMediationManager::RewardedVieoResponse;

  // The paid impression handed to the attribution client.
  struct ApplovinImpressionData {
    std::string creative_id;
    std::string placement;
    std::string format;
    std::string country;
    std::string ad_revenue_currency;
    std::string network_placement;
    double publisher_revenue_decimal = 0;
    std::string revenue_precision;
    std::string ad_unit_id;
    double publisher_revenue_micro = 0;
    double revenue = 0;
    std::string network_name;

    // One JSON object, its keys the field names in field order.
    std::string ToJson() const;
  };

  // A build setting, never kept in the sources.
  static const std::string MaxSdkKey;

  std::string iosInterstitialAdUnitId, iosRewardedAdUnitId, iosRewardedInterstitialAdUnitId, iosBannerAdUnitId,
      iosMRecAdUnitId;
  std::string androidInterstitialAdUnitId = "ENTER_ANDROID_INTERSTITIAL_AD_UNIT_ID_HERE";
  std::string androidRewardedAdUnitId = "ENTER_ANDROID_REWARD_AD_UNIT_ID_HERE";
  std::string androidRewardedInterstitialAdUnitId = "ENTER_ANDROID_REWARD_INTER_AD_UNIT_ID_HERE";
  std::string androidBannerAdUnitId = "ENTER_ANDROID_BANNER_AD_UNIT_ID_HERE";
  std::string androidMRecAdUnitId = "ENTER_ANDROID_MREC_AD_UNIT_ID_HERE";
  std::string InterstitialAdUnitId, RewardedAdUnitId, RewardedInterstitialAdUnitId, BannerAdUnitId, MRecAdUnitId;
  bool isBannerShowing = false;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  bool rvRewardReceived = false;
  bool isInitialized = false;
  bool initiallyAdsLoaded = false;
  RewardedVieoResponse rvSuccessResponse, rvFailureResponse;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;

  void InitializeAds(bool loadAds);
  bool IsInterstitialLoaded();
  void ShowInterstitial();
  bool CanShowRewardedVideo();
  void ShowRewardedAd(RewardedVieoResponse success, RewardedVieoResponse failure);
  void LoadInterstitial();
  void LoadRewardedAd();
  void InitializeBannerAds();
  void DisplayBanner();
  void HideBanner();
  engine::Routine callSDkDebugger();

 private:
  void OnSdkInitialized();
  void SetUpAds();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void OnRevenuePaid(const std::string& adUnitId, const engine::sdk::MediationAdInfo& info);
  // Decides one dismissed video with the callbacks it was shown for; `paid` also catches a reward
  // event that comes in the 0.1 s after the close.
  engine::Routine RewardCheck(RewardedVieoResponse success, RewardedVieoResponse failure, std::shared_ptr<bool> paid);

  bool initHandlerRegistered_ = false;
  bool rewardedShowing_ = false;
  std::shared_ptr<bool> dismissedReward_;  // the decision still waiting, if any
  bool loadAdsWhenInitialized_ = false;
};

}  // namespace game::AdsMediation
