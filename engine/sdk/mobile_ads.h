// MobileAds: stand-in for the first ad network's SDK: start-up, consent, banners, interstitials, rewarded ads.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/sdk/ad_playback.h"

namespace engine::sdk {

class SdkHost;

struct AdValue {
  int64_t valueMicros = 0;
  std::string currencyCode = "USD";
};

struct Reward {
  std::string type = "coins";
  double amount = 1;
};

// Base of the SDK's interstitial and rewarded ad objects. Events arrive on the main thread.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  FullScreenAd(SdkHost& host, std::string adUnitId, bool rewarded);
  virtual ~FullScreenAd() = default;

  const std::string& adUnitId() const { return adUnitId_; }
  // Loaded, not shown yet and not destroyed.
  bool CanShowAd() const { return !shown_ && !destroyed_; }
  void Destroy();
  bool destroyed() const { return destroyed_; }

  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdError&)> OnAdFullScreenContentFailed;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void(const AdValue&)> OnAdPaid;

 protected:
  void Present(std::function<void()> onReward);

 private:
  AdPlayback Handlers(std::function<void()> onReward);

  SdkHost& host_;
  std::string adUnitId_;
  bool rewarded_;
  bool shown_ = false;
  bool destroyed_ = false;
};

class InterstitialAd : public FullScreenAd {
 public:
  using FullScreenAd::FullScreenAd;
  void Show();
};

class RewardedAd : public FullScreenAd {
 public:
  using FullScreenAd::FullScreenAd;
  // `onReward` runs when the viewer has earned the reward, before the close event.
  void Show(std::function<void(const Reward&)> onReward);
};

enum class AdPosition { Top, Bottom };

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(SdkHost& host, std::string adUnitId, AdPosition position);
  const std::string& adUnitId() const { return adUnitId_; }
  void LoadAd();
  void Destroy();
  bool loaded() const { return loaded_; }
  bool destroyed() const { return destroyed_; }

  std::function<void()> OnBannerAdLoaded;
  std::function<void(const AdError&)> OnBannerAdLoadFailed;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdValue&)> OnAdPaid;

 private:
  SdkHost& host_;
  std::string adUnitId_;
  bool loaded_ = false;
  bool destroyed_ = false;
};

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
const char* ToString(ConsentStatus status);

// What the scripted mode does; empty queues mean "fill, show, reward".
struct MobileAdsScript {
  float initializeDelay = 0;
  std::deque<LoadOutcome> interstitialLoads, rewardedLoads;
  std::deque<ShowOutcome> interstitialShows, rewardedShows;
  ConsentStatus consentStatus = ConsentStatus::NotRequired;
  // The gathering step's end: an error text or none, the status it leaves and its delay.
  std::optional<std::string> gatherError;
  ConsentStatus statusAfterGather = ConsentStatus::Obtained;
  float gatherDelay = 0;
};

class MobileAds {
 public:
  using InterstitialLoaded = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
  using RewardedLoaded = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;

  explicit MobileAds(SdkHost& host) : host_(host) {}

  // The completion arrives on a worker thread; callers move their work to the main thread.
  void Initialize(std::function<void()> onComplete);
  bool initialized() const { return initialized_; }
  // A "plain ad request" for each; the completion arrives on the main thread with an ad or an error
  // (or, for no fill, neither).
  void LoadInterstitial(const std::string& adUnitId, InterstitialLoaded onLoaded);
  void LoadRewarded(const std::string& adUnitId, RewardedLoaded onLoaded);
  std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdPosition position);

  // Consent: whether ads may be requested, and the gathering step (update, then the form if required).
  bool CanRequestAds() const;
  ConsentStatus consentStatus() const;
  void GatherConsent(std::function<void(std::optional<std::string> error)> onDone);

  MobileAdsScript script;

 private:
  template <class Ad, class Callback>
  void Load(const char* op, const std::string& adUnitId, std::deque<LoadOutcome>& loads, Callback onLoaded);

  SdkHost& host_;
  bool initialized_ = false;
  bool initializing_ = false;
};

}  // namespace engine::sdk
