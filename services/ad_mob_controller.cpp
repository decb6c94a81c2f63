// The first ad network's adapter.
#include "services/ad_mob_controller.h"

#include "core/game_controller.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/main_thread.h"
#include "engine/sdk/sdk_host.h"
#include "services/ad_retry.h"
#include "services/tenjin_manager.h"

namespace game::AdsMediation {

// Holds at most one banner, one interstitial and one rewarded ad from the mobile ads SDK.
// InitializeAds starts the SDK, and its completion requests the ads; a full-screen ad that closes
// or fails to show leads to a request for its successor, and a failed load is retried after a
// delay. SDK callbacks hold an engine::Ref to the adapter and test it before use, since they can
// arrive after the component is gone. A rewarded video's outcome is settled in RewardCheck, once
// the ad has closed.
REGISTER_COMPONENT(AdMobController);

using engine::log::Info;

namespace {
engine::sdk::MobileAds& Sdk() { return engine::sdk::SdkHost::Get().mobileAds(); }
}  // namespace

void AdMobController::ReadFields(engine::FieldReader& f) {
  f("androidBannerId", androidBannerId);
  f("androidInterstitialId", androidInterstitialId);
  f("androidRewardedVideoId", androidRewardedVideoId);
  f("iosBannerId", iosBannerId);
  f("iosInterstitialId", iosInterstitialId);
  f("iosRewardedVideoId", iosRewardedVideoId);
}

void AdMobController::OnDestroy() {
  DestroyBannerAd();
  DestroyInterstitialAd();
  DestroyRewardedAd();
}

void AdMobController::InitializeAds(bool loadBanner) {
  if (isInitialized) return;
  if (loadBanner) RequestBannerAd();
  loadBannerMust = loadBanner;
  // The SDK reports from its own thread; the adapter's work continues on the main thread.
  engine::Ref<AdMobController> self(this);
  // The reference is tested inside the posted task, not before posting, because the component may
  // be destroyed while the task waits its turn.
  Sdk().Initialize([self] {
    engine::MainThread::Post([self] {
      if (self) self->OnInitializationComplete();
    });
  });
}

void AdMobController::OnInitializationComplete() {
  // Until this is set, the readiness queries at the end of the class answer false.
  isInitialized = true;
  if (loadBannerMust) RequestBannerAd();
  initiallyAdsLoaded = true;
  RequestAndLoadRewardedAd();
  RequestAndLoadInterstitialAd();
}

void AdMobController::RequestBannerAd() {
  // An empty id switches this ad format off; the interstitial and rewarded requests follow the
  // same rule.
  if (androidBannerId.empty()) return;
  // The banner can be requested both before and after initialization, so the earlier view is
  // destroyed to leave a single one.
  DestroyBannerAd();
  bannerView = Sdk().CreateBanner(androidBannerId, engine::sdk::AdPosition::Top);
  bannerView->OnBannerAdLoaded = [] { Info("Banner view loaded an ad"); };
  bannerView->OnBannerAdLoadFailed = [](const engine::sdk::AdError& e) {
    Info("Banner view failed to load an ad with error: {}", e.message);
  };
  bannerView->OnAdImpressionRecorded = [] { Info("Banner view recorded an impression"); };
  bannerView->OnAdClicked = [] { Info("Banner view was clicked"); };
  bannerView->OnAdFullScreenContentOpened = [] { Info("Banner view full screen content opened"); };
  bannerView->OnAdFullScreenContentClosed = [] { Info("Banner view full screen content closed"); };
  bannerView->OnAdPaid = [](const engine::sdk::AdValue& v) {
    Info("Banner view paid {} {}", v.valueMicros, v.currencyCode);
  };
  // Loading starts only after the handlers are in place, so that no report from the load is
  // missed.
  bannerView->LoadAd();
  // The banner may be requested before TenjinManager exists; a routine then waits for it and
  // subscribes later.
  if (TenjinManager::instance)
    SubscribeBanner();
  else
    StartRoutine(SubscribeBannerWhenWrapperExists());
}

void AdMobController::SubscribeBanner() {
  // Both are tested again because the banner may have been removed while the routine was waiting.
  if (TenjinManager::instance && bannerView)
    TenjinManager::instance->SubscribeAdmobBannerImpression(*bannerView, androidBannerId);
}

engine::Routine AdMobController::SubscribeBannerWhenWrapperExists() {
  co_await engine::WaitUntil{[] { return TenjinManager::instance != nullptr; }};
  SubscribeBanner();
}

void AdMobController::RemoveBanner() {
  if (isInitialized) DestroyBannerAd();
}

// Destroy releases the SDK's side of the ad, and reset drops the adapter's pointer. The null test
// lets this be called repeatedly, as the requests and OnDestroy do; the other two formats work
// alike.
void AdMobController::DestroyBannerAd() {
  if (!bannerView) return;
  bannerView->Destroy();
  bannerView.reset();
}

void AdMobController::DestroyInterstitialAd() {
  if (!interstitialAd) return;
  interstitialAd->Destroy();
  interstitialAd.reset();
}

void AdMobController::DestroyRewardedAd() {
  if (!rewardedAd) return;
  rewardedAd->Destroy();
  rewardedAd.reset();
}

void AdMobController::RequestAndLoadInterstitialAd() {
  if (androidInterstitialId.empty()) return;
  DestroyInterstitialAd();
  engine::Ref<AdMobController> self(this);
  Sdk().LoadInterstitial(androidInterstitialId, [self](auto ad, auto error) {
    if (self) self->OnInterstitialLoaded(std::move(ad), error);
  });
}

void AdMobController::OnInterstitialLoaded(std::shared_ptr<engine::sdk::InterstitialAd> ad,
                                           const std::optional<engine::sdk::AdError>& error) {
  // A report with neither an error nor an ad is also handled as a failed load.
  if (error || !ad) {
    if (error)
      Info("Interstitial ad failed to load with error: {}", error->message);
    else
      Info("Interstitial ad failed to load.");
    ++interRetryAttempt;
    // The number of failed attempts is passed to AdRetryDelay, which decides the wait before the
    // next try.
    Invoke([this] { RequestAndLoadInterstitialAd(); }, AdRetryDelay(interRetryAttempt));
    return;
  }
  interstitialAd = ad;
  engine::Ref<AdMobController> self(this);
  ad->OnAdFullScreenContentClosed = [self] {
    Info("Interstitial ad closed.");
    if (!self) return;
    // A shown ad cannot be shown again, so the next one is requested before the mediation manager
    // hears of the close.
    self->RequestAndLoadInterstitialAd();
    if (AdsMediationManager::instance) AdsMediationManager::instance->OnInterClosedForNonRewardedAd();
  };
  ad->OnAdFullScreenContentFailed = [self](const engine::sdk::AdError& e) {
    Info("Interstitial ad failed to show with error: {}", e.message);
    if (self) self->RequestAndLoadInterstitialAd();
  };
  ad->OnAdFullScreenContentOpened = [] { Info("Interstitial ad opened."); };
  ad->OnAdImpressionRecorded = [] { Info("Interstitial ad recorded an impression."); };
  ad->OnAdClicked = [] { Info("Interstitial ad was clicked."); };
  ad->OnAdPaid = [](const engine::sdk::AdValue& v) { Info("Interstitial ad paid {} {}.", v.valueMicros, v.currencyCode); };
  // Subscribed anew for each ad, because every load delivers a new object.
  if (TenjinManager::instance) TenjinManager::instance->SubscribeAdmobInterstitialImppression(*ad, androidInterstitialId);
}

// Does nothing when no ad is ready; IsInterstitialLoaded tells a caller beforehand.
void AdMobController::ShowInterstitialAd() {
  if (interstitialAd && interstitialAd->CanShowAd()) interstitialAd->Show();
}

void AdMobController::RequestAndLoadRewardedAd() {
  if (androidRewardedVideoId.empty()) return;
  DestroyRewardedAd();
  engine::Ref<AdMobController> self(this);
  Sdk().LoadRewarded(androidRewardedVideoId, [self](auto ad, auto error) {
    if (self) self->OnRewardedLoaded(std::move(ad), error);
  });
}

void AdMobController::OnRewardedLoaded(std::shared_ptr<engine::sdk::RewardedAd> ad,
                                       const std::optional<engine::sdk::AdError>& error) {
  if (error || !ad) {
    if (error)
      Info("Rewarded ad failed to load with error: {}--{}", error->message, error->code);
    else
      Info("Rewarded ad failed to load.");
    // Counted apart from the interstitial's attempts, so failures of one format do not affect the
    // other's delay.
    ++rvRetryAttempt;
    Invoke([this] { RequestAndLoadRewardedAd(); }, AdRetryDelay(rvRetryAttempt));
    return;
  }
  rewardedAd = ad;
  engine::Ref<AdMobController> self(this);
  ad->OnAdFullScreenContentClosed = [self] {
    Info("Rewarded ad closed.");
    // Closing alone does not say whether the reward was earned, so the outcome is left to
    // RewardCheck.
    if (self) self->StartRoutine(self->RewardCheck());
  };
  ad->OnAdFullScreenContentFailed = [self](const engine::sdk::AdError& e) {
    Info("Rewarded ad failed to show with error: {}", e.message);
    if (!self) return;
    // Called through a local copy, because the callback may call ShowRewardedAd and replace
    // rvFailEvent while it is still running.
    if (auto failure = self->rvFailEvent) failure("Failed To Show Ad!");
    self->RequestAndLoadRewardedAd();
  };
  ad->OnAdFullScreenContentOpened = [] { Info("Rewarded ad opened."); };
  ad->OnAdImpressionRecorded = [] { Info("Rewarded ad recorded an impression."); };
  ad->OnAdClicked = [] { Info("Rewarded ad was clicked."); };
  ad->OnAdPaid = [](const engine::sdk::AdValue& v) { Info("Rewarded ad paid {} {}.", v.valueMicros, v.currencyCode); };
  if (TenjinManager::instance) TenjinManager::instance->SubscribeAdmobRewardedVideoImpression(*ad, androidRewardedVideoId);
}

void AdMobController::ShowRewardedAd(RewardedVieoResponse success, RewardedVieoResponse failure) {
  rvSuccessEvent = std::move(success);
  rvFailEvent = std::move(failure);
  // Cleared for each showing, so that a reward from an earlier video cannot pay for this one.
  rvRewardReceived = false;
  if (rewardedAd && rewardedAd->CanShowAd()) {
    engine::Ref<AdMobController> self(this);
    // The reward is only noted here; the success callback runs after the ad has closed.
    rewardedAd->Show([self](const engine::sdk::Reward&) {
      if (self) self->rvRewardReceived = true;
    });
    return;
  }
  if (rvFailEvent) rvFailEvent("Failed To Load Ad!");
}

// The reward event may come just after the close, so the decision waits 0.1 s for it.
engine::Routine AdMobController::RewardCheck() {
  co_await engine::Wait{0.1f};
  // Taken first: a callback may start the next request.
  auto success = std::exchange(rvSuccessEvent, nullptr);
  auto failure = std::exchange(rvFailEvent, nullptr);
  const bool paid = std::exchange(rvRewardReceived, false);
  // A paid video resets the ad timers even if no success callback was given; an unpaid one leaves
  // them alone.
  if (paid) {
    if (success) success("Reward Earned!");
    if (GameController::instance) {
      GameController::instance->ResetAdsTimer();
      if (auto* facade = AdsMediationManager::instance) facade->interAdDelayTimer = facade->interstitialAdDelay;
    }
  } else if (failure) {
    failure("Reward Failed!");
  }
  // Comes last for both outcomes: the request destroys the ad just shown and loads the next.
  RequestAndLoadRewardedAd();
}

// Only reports whether a banner was asked for and the SDK is ready; it neither loads nor shows
// one.
bool AdMobController::DisplayBanner() { return isInitialized && loadBannerMust; }

bool AdMobController::IsInterstitialLoaded() {
  // Holding an ad is not enough, since it may already have been shown, so the SDK is asked as
  // well.
  return isInitialized && interstitialAd && interstitialAd->CanShowAd();
}

bool AdMobController::CanShowRewaredVideo() { return isInitialized && rewardedAd && rewardedAd->CanShowAd(); }

}  // namespace game::AdsMediation
