// The ads facade: network choice, consent first, the interstitial delay gate, banners, rewarded routing.
#include "services/ads_mediation_manager.h"

#include "core/game_controller.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "services/ad_mob_controller.h"
#include "services/max_ads_manager.h"

namespace game::AdsMediation {

// Routes ad requests to one of two networks chosen by mediationToUse: 0 selects maxAds, any other
// value admobAds. Awake finds both networks and the consent component on its own object and then
// checks consent; a network is started only when CanRequestAds is true. interAdDelayTimer is
// shared by the interstitial calls: Update counts it down, and a show request or a close handler
// sets it back to the full delay. The banner calls go to admobAds whatever the selection.
REGISTER_COMPONENT(AdsMediationManager);

AdsMediationManager* AdsMediationManager::instance = nullptr;

void AdsMediationManager::ReadFields(engine::FieldReader& f) {
  f("displayAdmobBanner", displayAdmobBanner);
  f("interstitialAdDelay", interstitialAdDelay);
}

// The component lookups come before CheckForConsent because consent may already be held, in which
// case InitializeAds runs at once and needs them. The early return keeps a duplicate facade from
// starting a network. The timer begins at the full delay, so with the default of 30 the first
// gated interstitial waits 30 seconds.
void AdsMediationManager::Awake() {
  if (!engine::KeepFirstInstance(instance, this)) return;
  engine::DontDestroyOnLoad(gameObject());
  consentController = gameObject()->GetComponent<engine::sdk::ConsentController>();
  admobAds = gameObject()->GetComponent<AdMobController>();
  maxAds = gameObject()->GetComponent<MaxAdsManager>();
  interAdDelayTimer = interstitialAdDelay;
  mediationToUse = 1;
  CheckForConsent();
}

void AdsMediationManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

// Scaled time, so the gate holds while the game is paused; it runs below zero unclamped.
void AdsMediationManager::Update() { interAdDelayTimer -= engine::GameTime().deltaTime(); }

// Changes the selection and goes through the consent check again; the network used before is not
// shut down here.
void AdsMediationManager::InitializeMediationAds(int mediationVal) {
  mediationToUse = mediationVal;
  CheckForConsent();
}

void AdsMediationManager::CheckForConsent() {
  if (!consentController) {
    engine::log::Warning("No consent component beside the ads facade; no ad network is started");
    return;
  }
  if (consentController->CanRequestAds()) {
    InitializeAds();
    return;
  }
  // The answer may arrive after this component is destroyed, so the callback holds a Ref and tests
  // it instead of capturing a bare pointer.
  engine::Ref<AdsMediationManager> self(this);
  consentController->GatherConsent([self](std::optional<std::string> error) {
    if (self) self->OnConsentGathered(error);
  });
}

void AdsMediationManager::OnConsentGathered(const std::optional<std::string>& error) {
  if (error)
    engine::log::Warning("Failed to gather consent with error: {}", *error);
  else
    engine::log::Info("Consent status: {}", engine::sdk::ToString(consentController->consentStatus()));
  // Asked again even after an error: the permission decides whether ads start, not whether
  // gathering went well.
  if (consentController->CanRequestAds()) InitializeAds();
}

void AdsMediationManager::InitializeAds() {
  if (mediationToUse != 0) {
    if (admobAds) admobAds->InitializeAds(true);
  } else if (maxAds) {
    maxAds->InitializeAds(true);
  }
}

bool AdsMediationManager::IsAdsInitialized() {
  return admobAds && maxAds && admobAds->isInitialized && maxAds->isInitialized;
}

bool AdsMediationManager::FirstNetworkHasInterstitial() const { return admobAds && admobAds->IsInterstitialLoaded(); }

bool AdsMediationManager::FirstNetworkHasRewarded() const { return admobAds && admobAds->CanShowRewaredVideo(); }

bool AdsMediationManager::SecondNetworkHasInterstitial() const { return maxAds && maxAds->IsInterstitialLoaded(); }

// Only a query: unlike ShowInterstitial it leaves the timer as it is, so it can be polled freely.
bool AdsMediationManager::CanShowInterstitial() {
  if (interAdDelayTimer > 0) return false;
  return mediationToUse == 0 ? SecondNetworkHasInterstitial() : FirstNetworkHasInterstitial();
}

void AdsMediationManager::ShowSelectedInterstitial() {
  if (mediationToUse != 0) {
    if (FirstNetworkHasInterstitial()) admobAds->ShowInterstitialAd();
  } else if (SecondNetworkHasInterstitial()) {
    maxAds->ShowInterstitial();
  }
}

// A request with the delay run out costs a full delay even when nothing is loaded.
void AdsMediationManager::ShowInterstitial() {
  if (interAdDelayTimer > 0) return;
  // Set before the show, so a second request in the same frame is turned away by the check above.
  interAdDelayTimer = interstitialAdDelay;
  ShowSelectedInterstitial();
}

// Bypasses the delay gate and leaves the timer untouched.
void AdsMediationManager::ShowTestInterstitial() { ShowSelectedInterstitial(); }

void AdsMediationManager::ShowRewardedVideo(RewardedVieoResponse success, RewardedVieoResponse failure) {
  // Rewarded videos ignore interAdDelayTimer. The moves sit in branches that exclude each other,
  // so `failure` is still intact when the last branch tests it.
  if (mediationToUse != 0 && FirstNetworkHasRewarded()) {
    admobAds->ShowRewardedAd(std::move(success), std::move(failure));
  } else if (mediationToUse == 0 && maxAds && maxAds->CanShowRewardedVideo()) {
    maxAds->ShowRewardedAd(std::move(success), std::move(failure));
  } else if (failure) {
    failure("Ad Not Available!");
  }
}

void AdsMediationManager::ShowRewardedVideo(engine::Behaviour* caller, RewardedVieoResponse success,
                                            RewardedVieoResponse failure) {
  auto guard = [ref = engine::Ref<engine::Behaviour>(caller)](RewardedVieoResponse fn) -> RewardedVieoResponse {
    // An empty callback must stay empty. Wrapped, it would pass the `else if (failure)` test in
    // the other overload, and calling the empty function inside would throw
    // std::bad_function_call.
    if (!fn) return nullptr;
    return [ref, fn = std::move(fn)](const std::string& message) {
      if (ref) fn(message);
    };
  };
  ShowRewardedVideo(guard(std::move(success)), guard(std::move(failure)));
}

void AdsMediationManager::DisplayBanner() {
  if (displayAdmobBanner && admobAds && admobAds->isInitialized && admobAds->loadBannerMust) admobAds->RequestBannerAd();
}

void AdsMediationManager::RemoveBannerAd() {
  if (admobAds) admobAds->RemoveBanner();
}

void AdsMediationManager::HideBannerAdd() {
  if (admobAds) admobAds->DestroyBannerAd();
}

void AdsMediationManager::OnInterClosedForNonRewardedAd() {
  // Two countdowns restart here: the facade's own delay and the one kept by GameController, which
  // may not exist in the current scene.
  interAdDelayTimer = interstitialAdDelay;
  if (GameController::instance) GameController::instance->ResetAdsTimer();
}

void AdsMediationManager::OnInterstitialClosed() { interAdDelayTimer = interstitialAdDelay; }

}  // namespace game::AdsMediation
