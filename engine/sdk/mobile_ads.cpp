// The first ad network's SDK stand-in: ads load after their scripted delay and play through the host.
#include "engine/sdk/mobile_ads.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/sdk/sdk_host.h"

namespace engine::sdk {

namespace {
// Simulates an ad network whose loads hand out ad objects, each playing through the shared
// full-screen playback. Loading draws an outcome from the script and passes the callback either a
// new ad or null. Showing an ad draws a show outcome from the same script and routes playback to
// the ad's own handlers, which fall silent once it is destroyed. Banners load on their own path,
// and consent state lives in the script except in desktop mode, where consent is not required.
constexpr const char* kSdk = "mobile_ads";
}  // namespace

const char* ToString(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Required:
      return "Required";
    case ConsentStatus::NotRequired:
      return "NotRequired";
    case ConsentStatus::Obtained:
      return "Obtained";
    default:
      return "Unknown";
  }
}

FullScreenAd::FullScreenAd(SdkHost& host, std::string adUnitId, bool rewarded)
    : host_(host), adUnitId_(std::move(adUnitId)), rewarded_(rewarded) {}

void FullScreenAd::Destroy() {
  // Recorded for the first call only; repeated calls change nothing.
  if (!destroyed_) host_.Record(kSdk, "DestroyAd", {adUnitId_});
  destroyed_ = true;
}

// Each event copies its handler and holds the ad, so a handler may drop or destroy the ad safely;
// a destroyed ad raises nothing more.
AdPlayback FullScreenAd::Handlers(std::function<void()> onReward) {
  // Requires the ad to be owned by a shared_ptr, as Load creates it. The callbacks share that
  // ownership, so the ad lives at least as long as they do.
  auto self = shared_from_this();
  // Takes a pointer to the handler member and reads it when the event fires, so handlers assigned
  // or replaced after Show still take effect.
  auto raise = [self](auto member, auto... args) {
    if (self->destroyed_) return;
    if (auto handler = (*self).*member) handler(args...);
  };
  AdPlayback p;
  p.opened = [raise] {
    // Two separate raises: if the opened handler destroys the ad, the second finds destroyed_ set
    // and the impression is not reported.
    raise(&FullScreenAd::OnAdFullScreenContentOpened);
    raise(&FullScreenAd::OnAdImpressionRecorded);
  };
  p.failedToShow = [raise](const AdError& e) { raise(&FullScreenAd::OnAdFullScreenContentFailed, e); };
  p.paid = [raise](double revenue, const std::string&) {
    // Converts to millionths of the currency, so 0.002 becomes 2000. Rounding matters because the
    // product may land just below the whole number.
    raise(&FullScreenAd::OnAdPaid, AdValue{std::llround(revenue * 1e6), "USD"});
  };
  p.rewarded = [self, onReward] {
    if (!self->destroyed_ && onReward) onReward();
  };
  p.closed = [raise] { raise(&FullScreenAd::OnAdFullScreenContentClosed); };
  return p;
}

void FullScreenAd::Present(std::function<void()> onReward) {
  host_.Record(kSdk, rewarded_ ? "ShowRewarded" : "ShowInterstitial", {adUnitId_});
  // Set before playback starts, so any callback already sees the ad as shown.
  shown_ = true;
  // Ads of one kind share a queue, so outcomes follow the order of shows, not of loads.
  auto& shows = rewarded_ ? host_.mobileAds().script.rewardedShows : host_.mobileAds().script.interstitialShows;
  PlayFullScreenAd(host_, rewarded_, TakeNext(shows), Handlers(std::move(onReward)));
}

void InterstitialAd::Show() {
  if (CanShowAd()) Present(nullptr);
}

void RewardedAd::Show(std::function<void(const Reward&)> onReward) {
  if (!CanShowAd()) return;
  // Adapts the typed callback to the plain one Present takes, supplying a default Reward.
  Present([onReward] {
    if (onReward) onReward(Reward{});
  });
}

BannerView::BannerView(SdkHost& host, std::string adUnitId, AdPosition position)
    : host_(host), adUnitId_(std::move(adUnitId)) {
  host_.Record(kSdk, "CreateBanner", {adUnitId_, position == AdPosition::Top ? "Top" : "Bottom"});
}

void BannerView::LoadAd() {
  host_.Record(kSdk, "LoadBanner", {adUnitId_});
  // The weak pointer lets a banner dropped by its owner die before the load completes. Once
  // locked, self keeps it alive while the handler runs.
  host_.After(0, [weak = weak_from_this()] {
    auto self = weak.lock();
    if (!self || self->destroyed_) return;
    self->loaded_ = true;
    if (auto handler = self->OnBannerAdLoaded) handler();
  });
}

void BannerView::Destroy() {
  if (destroyed_) return;
  host_.Record(kSdk, "DestroyBanner", {adUnitId_});
  destroyed_ = true;
  // A destroyed banner no longer counts as loaded, and a pending load cannot set this again
  // because it checks destroyed_.
  loaded_ = false;
}

void MobileAds::Initialize(std::function<void()> onComplete) {
  host_.Record(kSdk, "Initialize");
  // A repeated call is recorded, but its onComplete is not run.
  if (initialized_ || initializing_) return;
  initializing_ = true;
  // The SDK marks itself ready on the main thread, then reports from its own thread.
  host_.OnWorkerAfter(script.initializeDelay, [this, onComplete] {
    // Posted because the flag belongs to the main thread. onComplete below runs on the worker,
    // possibly before this assignment, so it must not rely on initialized_.
    MainThread::Post([this] { initialized_ = true; });
    if (onComplete) onComplete();
  });
}

template <class Ad, class Callback>
void MobileAds::Load(const char* op, const std::string& adUnitId, std::deque<LoadOutcome>& loads, Callback onLoaded) {
  host_.Record(kSdk, op, {adUnitId});
  // Drawn at the call, so queued outcomes go to loads in request order whatever their delays.
  const LoadOutcome outcome = NextLoad(host_, loads);
  static constexpr bool rewarded = std::is_same_v<Ad, RewardedAd>;
  host_.After(outcome.delay, [this, adUnitId, outcome, onLoaded] {
    if (outcome.error || !outcome.fill) {
      // No fill gives a null ad and no error, a scripted failure a null ad with its error; the
      // callback must test the ad, not just the error.
      onLoaded(nullptr, outcome.error);
      return;
    }
    onLoaded(std::make_shared<Ad>(host_, adUnitId, rewarded), std::nullopt);
  });
}

void MobileAds::LoadInterstitial(const std::string& adUnitId, InterstitialLoaded onLoaded) {
  Load<InterstitialAd>("LoadInterstitial", adUnitId, script.interstitialLoads, std::move(onLoaded));
}

void MobileAds::LoadRewarded(const std::string& adUnitId, RewardedLoaded onLoaded) {
  Load<RewardedAd>("LoadRewarded", adUnitId, script.rewardedLoads, std::move(onLoaded));
}

std::shared_ptr<BannerView> MobileAds::CreateBanner(const std::string& adUnitId, AdPosition position) {
  return std::make_shared<BannerView>(host_, adUnitId, position);
}

ConsentStatus MobileAds::consentStatus() const {
  return host_.mode() == SdkMode::Desktop ? ConsentStatus::NotRequired : script.consentStatus;
}

bool MobileAds::CanRequestAds() const {
  const ConsentStatus status = consentStatus();
  return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

void MobileAds::GatherConsent(std::function<void(std::optional<std::string> error)> onDone) {
  host_.Record(kSdk, "GatherConsent");
  const bool desktop = host_.mode() == SdkMode::Desktop;
  host_.After(desktop ? 0 : script.gatherDelay, [this, desktop, onDone] {
    // Read when the wait ends, so script changes made during the delay still count.
    std::optional<std::string> error = desktop ? std::nullopt : script.gatherError;
    // Updated before onDone, so CanRequestAds already reflects the new status there. This happens
    // even when an error is reported.
    if (!desktop) script.consentStatus = script.statusAfterGather;
    if (onDone) onDone(error);
  });
}

}  // namespace engine::sdk
