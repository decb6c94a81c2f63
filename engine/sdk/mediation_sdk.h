// MediationSdk: stand-in for the ad mediation SDK: started with an SDK key, ads addressed by unit id,
// every outcome raised as an event on the main thread.
#pragma once
#include <deque>
#include <map>
#include <string>

#include "engine/core/event.h"
#include "engine/sdk/ad_playback.h"

namespace engine::sdk {

class SdkHost;

struct MediationAdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;  // "INTER", "REWARDED", "BANNER"
  std::string networkName;
  std::string networkPlacement;
  std::string placement;
  std::string creativeIdentifier;
  double revenue = 0;
  std::string revenuePrecision = "exact";
};

struct MediationErrorInfo {
  std::string code;  // the error code's name, e.g. "NoFill"
  std::string message;
};

struct MediationReward {
  std::string label = "coins";
  int amount = 1;
};

// The events of one ad kind, as the SDK raises them.
struct MediationAdEvents {
  Event<std::string, MediationAdInfo> OnAdLoadedEvent;
  Event<std::string, MediationErrorInfo> OnAdLoadFailedEvent;
  Event<std::string, MediationErrorInfo, MediationAdInfo> OnAdDisplayFailedEvent;
  Event<std::string, MediationAdInfo> OnAdDisplayedEvent;
  Event<std::string, MediationAdInfo> OnAdClickedEvent;
  Event<std::string, MediationAdInfo> OnAdHiddenEvent;
  Event<std::string, MediationAdInfo> OnAdRevenuePaidEvent;
  Event<std::string, MediationReward, MediationAdInfo> OnAdReceivedRewardEvent;
};

// What the scripted mode does; empty queues mean "fill, show, reward". A load outcome's error
// code is the SDK's numeric code, named by ErrorCodeName.
struct MediationScript {
  float initializeDelay = 0;
  std::string countryCode = "US";
  std::deque<LoadOutcome> interstitialLoads, rewardedLoads;
  std::deque<ShowOutcome> interstitialShows, rewardedShows;
};

class MediationSdk {
 public:
  explicit MediationSdk(SdkHost& host) : host_(host) {}

  void SetSdkKey(const std::string& key);
  // Raises OnSdkInitializedEvent once the SDK has started; a second call while starting does nothing.
  void InitializeSdk();
  bool IsInitialized() const { return initialized_; }
  const std::string& countryCode() const { return script.countryCode; }

  void LoadInterstitial(const std::string& adUnitId);
  bool IsInterstitialReady(const std::string& adUnitId) const;
  void ShowInterstitial(const std::string& adUnitId);
  void LoadRewardedAd(const std::string& adUnitId);
  bool IsRewardedAdReady(const std::string& adUnitId) const;
  void ShowRewardedAd(const std::string& adUnitId);

  void CreateBanner(const std::string& adUnitId, const std::string& position);
  void SetBannerBackgroundColor(const std::string& adUnitId, const std::string& color);
  void ShowBanner(const std::string& adUnitId);
  void HideBanner(const std::string& adUnitId);
  void ShowMediationDebugger();

  static std::string ErrorCodeName(int code);

  Event<> OnSdkInitializedEvent;
  MediationAdEvents Interstitial, Rewarded, Banner;
  MediationScript script;

 private:
  enum class Slot { Loading, Ready, Showing };
  void Load(const char* op, bool rewarded, const std::string& adUnitId);
  bool IsReady(const std::string& adUnitId) const;
  void Show(const char* op, bool rewarded, const std::string& adUnitId);
  MediationAdInfo Info(bool rewarded, const std::string& adUnitId, const ShowOutcome& outcome) const;

  SdkHost& host_;
  std::string sdkKey_;
  bool initialized_ = false;
  bool initializing_ = false;
  std::map<std::string, Slot> slots_;
};

}  // namespace engine::sdk
