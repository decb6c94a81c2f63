// The mediation SDK stand-in: ready state per unit id, scripted or desktop loads and shows.
#include "engine/sdk/mediation_sdk.h"

#include "engine/sdk/sdk_host.h"

namespace engine::sdk {

namespace {
// Simulates ad mediation with a small state per unit id: loading, ready, showing, or no entry at
// all. Loads and shows for both ad kinds run through two shared private methods, where a flag
// picks the script queues and the event set. A load completes through the host's delay, and a show
// needs a ready unit and finished initialization. Playback callbacks are then translated into the
// public events, and the entry is removed when the ad closes or fails. Banner calls are only
// recorded.
constexpr const char* kSdk = "mediation";
}  // namespace

std::string MediationSdk::ErrorCodeName(int code) {
  static const std::map<int, std::string> names = {
      {204, "NoFill"}, {-1000, "NoNetwork"}, {-1001, "NetworkTimeout"}, {-23, "FullscreenAdAlreadyShowing"},
      {-24, "FullscreenAdNotReady"}};
  auto it = names.find(code);
  // Codes outside the table, such as 0, become "Unspecified".
  return it != names.end() ? it->second : "Unspecified";
}

void MediationSdk::SetSdkKey(const std::string& key) {
  // The key is a build secret: the record keeps only its length.
  host_.Record(kSdk, "SetSdkKey", {std::to_string(key.size())});
  sdkKey_ = key;
}

void MediationSdk::InitializeSdk() {
  host_.Record(kSdk, "InitializeSdk");
  // The call is recorded even when it is ignored. The two flags cover the wait and the time after
  // it, so OnSdkInitializedEvent is raised once.
  if (initialized_ || initializing_) return;
  initializing_ = true;
  host_.After(script.initializeDelay, [this] {
    initialized_ = true;
    initializing_ = false;
    OnSdkInitializedEvent.Invoke();
  });
}

void MediationSdk::Load(const char* op, bool rewarded, const std::string& adUnitId) {
  host_.Record(kSdk, op, {adUnitId});
  auto& loads = rewarded ? script.rewardedLoads : script.interstitialLoads;
  // The outcome is taken at the call, not at completion, so scripted outcomes are matched to loads
  // in request order even when their delays differ.
  const LoadOutcome outcome = NextLoad(host_, loads);
  slots_[adUnitId] = Slot::Loading;
  host_.After(outcome.delay, [this, rewarded, adUnitId, outcome] {
    MediationAdEvents& events = rewarded ? Rewarded : Interstitial;
    if (outcome.error || !outcome.fill) {
      // Erased before the event, so a handler that starts a new load keeps its fresh Loading
      // entry.
      slots_.erase(adUnitId);
      // A scripted error wins over fill. Without one, 204 is used, which ErrorCodeName turns into
      // "NoFill".
      const int code = outcome.error ? outcome.error->code : 204;
      events.OnAdLoadFailedEvent.Invoke(adUnitId, {ErrorCodeName(code), outcome.error ? outcome.error->message : "No fill"});
      return;
    }
    slots_[adUnitId] = Slot::Ready;
    // The show outcome is not drawn from the queue yet, so the loaded event carries default
    // details, such as revenue 0.002, whatever the later show is scripted to do.
    events.OnAdLoadedEvent.Invoke(adUnitId, Info(rewarded, adUnitId, ShowOutcome{}));
  });
}

bool MediationSdk::IsReady(const std::string& adUnitId) const {
  auto it = slots_.find(adUnitId);
  // A load may finish before initialization does; the unit then counts as ready only once
  // initialized_ is set.
  return initialized_ && it != slots_.end() && it->second == Slot::Ready;
}

MediationAdInfo MediationSdk::Info(bool rewarded, const std::string& adUnitId, const ShowOutcome& outcome) const {
  MediationAdInfo info;
  info.adUnitIdentifier = adUnitId;
  info.adFormat = rewarded ? "REWARDED" : "INTER";
  info.networkName = outcome.networkName;
  info.networkPlacement = outcome.networkName + "-placement";
  info.placement = rewarded ? "rewarded" : "interstitial";
  info.creativeIdentifier = "creative-" + adUnitId;
  info.revenue = outcome.revenue;
  return info;
}

void MediationSdk::Show(const char* op, bool rewarded, const std::string& adUnitId) {
  host_.Record(kSdk, op, {adUnitId});
  MediationAdEvents& events = rewarded ? Rewarded : Interstitial;
  if (!IsReady(adUnitId)) {
    // A refused show takes no show outcome from the script and leaves the slot as it was. The info
    // is built now and stored in the callback.
    host_.After(0, [&events, adUnitId, info = Info(rewarded, adUnitId, ShowOutcome{})] {
      events.OnAdDisplayFailedEvent.Invoke(adUnitId, {ErrorCodeName(-24), "Ad not ready"}, info);
    });
    return;
  }
  // Leaving Ready here makes a second show of the same unit fail as not ready while this one
  // plays.
  slots_[adUnitId] = Slot::Showing;
  auto& shows = rewarded ? script.rewardedShows : script.interstitialShows;
  const ShowOutcome outcome = TakeNext(shows);
  // Captures the outcome by value, because the callbacks below run after this method's locals may
  // be gone.
  auto info = [this, rewarded, adUnitId, outcome] { return Info(rewarded, adUnitId, outcome); };
  AdPlayback p;
  p.failedToShow = [this, &events, adUnitId, info](const AdError& e) {
    slots_.erase(adUnitId);
    events.OnAdDisplayFailedEvent.Invoke(adUnitId, {ErrorCodeName(e.code), e.message}, info());
  };
  p.opened = [&events, adUnitId, info] { events.OnAdDisplayedEvent.Invoke(adUnitId, info()); };
  p.paid = [&events, adUnitId, info](double revenue, const std::string& network) {
    MediationAdInfo paid = info();
    // The amounts reported by playback replace those of the outcome; networkPlacement still comes
    // from the outcome.
    paid.revenue = revenue;
    paid.networkName = network;
    events.OnAdRevenuePaidEvent.Invoke(adUnitId, paid);
  };
  p.rewarded = [&events, adUnitId, info] {
    events.OnAdReceivedRewardEvent.Invoke(adUnitId, MediationReward{}, info());
  };
  p.closed = [this, &events, adUnitId, info] {
    // Freed before the hidden event, so its handler can load the next ad for this unit without
    // that entry being erased.
    slots_.erase(adUnitId);
    events.OnAdHiddenEvent.Invoke(adUnitId, info());
  };
  PlayFullScreenAd(host_, rewarded, outcome, p);
}

void MediationSdk::LoadInterstitial(const std::string& adUnitId) { Load("LoadInterstitial", false, adUnitId); }
bool MediationSdk::IsInterstitialReady(const std::string& adUnitId) const { return IsReady(adUnitId); }
void MediationSdk::ShowInterstitial(const std::string& adUnitId) { Show("ShowInterstitial", false, adUnitId); }
void MediationSdk::LoadRewardedAd(const std::string& adUnitId) { Load("LoadRewardedAd", true, adUnitId); }
bool MediationSdk::IsRewardedAdReady(const std::string& adUnitId) const { return IsReady(adUnitId); }
void MediationSdk::ShowRewardedAd(const std::string& adUnitId) { Show("ShowRewardedAd", true, adUnitId); }

void MediationSdk::CreateBanner(const std::string& adUnitId, const std::string& position) {
  host_.Record(kSdk, "CreateBanner", {adUnitId, position});
}
void MediationSdk::SetBannerBackgroundColor(const std::string& adUnitId, const std::string& color) {
  host_.Record(kSdk, "SetBannerBackgroundColor", {adUnitId, color});
}
void MediationSdk::ShowBanner(const std::string& adUnitId) { host_.Record(kSdk, "ShowBanner", {adUnitId}); }
void MediationSdk::HideBanner(const std::string& adUnitId) { host_.Record(kSdk, "HideBanner", {adUnitId}); }
void MediationSdk::ShowMediationDebugger() { host_.Record(kSdk, "ShowMediationDebugger"); }

}  // namespace engine::sdk
