// The mediation network's adapter.
#include "services/max_ads_manager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/game_controller.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/sdk/sdk_host.h"
#include "services/ad_retry.h"
#include "services/firebase_manager.h"
#include "services/tenjin_manager.h"

#ifndef LARKFIELD_MEDIATION_SDK_KEY
// Connects the game to the mediation SDK by subscribing handlers to its events and asking it to
// load and show ads. InitializeAds starts the SDK; once that reports ready, the set-up steps
// request the first interstitial and rewarded video, and each later close or failure requests the
// next. A rewarded video's callbacks wait in members while it shows, then move into RewardCheck,
// which calls at most one of them. Interstitial and rewarded revenue goes through OnRevenuePaid to
// the analytics and attribution clients. Awake has to run first, since it fills the ad unit ids
// used here.
#define LARKFIELD_MEDIATION_SDK_KEY ""
#endif

namespace game::AdsMediation {

REGISTER_COMPONENT(MaxAdsManager);

using engine::log::Info;
using engine::sdk::MediationAdInfo;
using engine::sdk::MediationErrorInfo;

const std::string MaxAdsManager::MaxSdkKey = LARKFIELD_MEDIATION_SDK_KEY;

namespace {

engine::sdk::MediationSdk& Sdk() { return engine::sdk::SdkHost::Get().mediation(); }

// Checks the form alone: exactly 86 characters, each a letter, digit, underscore or hyphen. A key
// of 85 characters fails, as does one with a space. InitializeAds only logs a warning on failure
// and still hands the key to the SDK.
bool LooksLikeSdkKey(const std::string& key) {
  // The lambda takes unsigned char because std::isalnum is undefined for the negative values a
  // plain char can hold.
  return key.size() == 86 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '_' || c == '-';
         });
}

}  // namespace

std::string MaxAdsManager::ApplovinImpressionData::ToJson() const {
  // ordered_json keeps insertion order, where plain nlohmann::json would sort the keys, so the
  // order of these assignments is the order of the output.
  nlohmann::ordered_json j;
  j["creative_id"] = creative_id;
  j["placement"] = placement;
  j["format"] = format;
  j["country"] = country;
  j["ad_revenue_currency"] = ad_revenue_currency;
  j["network_placement"] = network_placement;
  j["publisher_revenue_decimal"] = publisher_revenue_decimal;
  j["revenue_precision"] = revenue_precision;
  j["ad_unit_id"] = ad_unit_id;
  j["publisher_revenue_micro"] = publisher_revenue_micro;
  j["revenue"] = revenue;
  j["network_name"] = network_name;
  // An indent of -1 gives one compact line. The replace handler turns invalid UTF-8 in a string
  // into U+FFFD, where the default handler would throw.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void MaxAdsManager::ReadFields(engine::FieldReader& f) {
  f("iosInterstitialAdUnitId", iosInterstitialAdUnitId);
  f("iosRewardedAdUnitId", iosRewardedAdUnitId);
  f("iosRewardedInterstitialAdUnitId", iosRewardedInterstitialAdUnitId);
  f("iosBannerAdUnitId", iosBannerAdUnitId);
  f("iosMRecAdUnitId", iosMRecAdUnitId);
  f("androidInterstitialAdUnitId", androidInterstitialAdUnitId);
  f("androidRewardedAdUnitId", androidRewardedAdUnitId);
  f("androidRewardedInterstitialAdUnitId", androidRewardedInterstitialAdUnitId);
  f("androidBannerAdUnitId", androidBannerAdUnitId);
  f("androidMRecAdUnitId", androidMRecAdUnitId);
}

// Copies the Android ids into the working ids that the load and show methods read, so changing an
// android field afterwards has no effect on them.
void MaxAdsManager::Awake() {
  InterstitialAdUnitId = androidInterstitialAdUnitId;
  RewardedAdUnitId = androidRewardedAdUnitId;
  RewardedInterstitialAdUnitId = androidRewardedInterstitialAdUnitId;
  BannerAdUnitId = androidBannerAdUnitId;
}

// The subscribed lambdas capture this, so they must be gone before the object is. The loop drops
// the same eight events for each format, whether or not a handler was subscribed to them.
void MaxAdsManager::OnDestroy() {
  auto& sdk = Sdk();
  sdk.OnSdkInitializedEvent.Unsubscribe(this);
  for (auto* events : {&sdk.Interstitial, &sdk.Rewarded, &sdk.Banner}) {
    events->OnAdLoadedEvent.Unsubscribe(this);
    events->OnAdLoadFailedEvent.Unsubscribe(this);
    events->OnAdDisplayFailedEvent.Unsubscribe(this);
    events->OnAdDisplayedEvent.Unsubscribe(this);
    events->OnAdClickedEvent.Unsubscribe(this);
    events->OnAdHiddenEvent.Unsubscribe(this);
    events->OnAdRevenuePaidEvent.Unsubscribe(this);
    events->OnAdReceivedRewardEvent.Unsubscribe(this);
  }
}

// The start-up handler is registered once and the ads set up once, however often this is called
// before the SDK is ready: handlers registered twice would pay every video twice.
void MaxAdsManager::InitializeAds(bool loadAds) {
  if (!isInitialized) {
    // Once wanted, ads stay wanted: a call with true followed by one with false, both before the
    // SDK is ready, still sets them up.
    loadAdsWhenInitialized_ = loadAdsWhenInitialized_ || loadAds;
    if (!initHandlerRegistered_) {
      Sdk().OnSdkInitializedEvent.Subscribe(this, [this] { OnSdkInitialized(); });
      initHandlerRegistered_ = true;
    }
    if (!LooksLikeSdkKey(MaxSdkKey)) engine::log::Warning("The mediation SDK key is not set for this build");
    Sdk().SetSdkKey(MaxSdkKey);
    Sdk().InitializeSdk();
    return;
  }
  // Serves a caller that first started the SDK with loadAds false and asks for ads after it is
  // ready.
  if (loadAds && !initiallyAdsLoaded) SetUpAds();
}

// The attribution client subscribes before the first ads are requested, so it is in place before
// they can bring an impression.
void MaxAdsManager::OnSdkInitialized() {
  if (TenjinManager::instance) TenjinManager::instance->SubscibeApplovinImpressions();
  isInitialized = true;
  if (loadAdsWhenInitialized_ && !initiallyAdsLoaded) SetUpAds();
}

// The flag records that set-up has run, not that an ad is ready: it is set even if both ad unit
// ids are empty and both steps return at once. Banners have their own set-up in
// InitializeBannerAds.
void MaxAdsManager::SetUpAds() {
  InitializeInterstitialAds();
  InitializeRewardedAds();
  initiallyAdsLoaded = true;
}

// The handlers are subscribed before the first load so that its result finds them. With an empty
// id nothing is subscribed or requested.
void MaxAdsManager::InitializeInterstitialAds() {
  if (InterstitialAdUnitId.empty()) return;
  auto& events = Sdk().Interstitial;
  events.OnAdLoadedEvent.Subscribe(this, [this](const std::string&, const MediationAdInfo&) {
    Info("Interstitial loaded");
    interstitialRetryAttempt = 0;
  });
  events.OnAdLoadFailedEvent.Subscribe(this, [this](const std::string&, const MediationErrorInfo& e) {
    // Raised before the delay is worked out, so a first failure asks for AdRetryDelay(1) and a
    // second in a row for AdRetryDelay(2). A successful load sets the count back to 0.
    ++interstitialRetryAttempt;
    Info("Interstitial failed to load with error code: {}", e.code);
    Invoke([this] { LoadInterstitial(); }, AdRetryDelay(interstitialRetryAttempt));
  });
  // A display failure requests a replacement at once and leaves the retry count alone; only load
  // failures wait.
  events.OnAdDisplayFailedEvent.Subscribe(
      this, [this](const std::string&, const MediationErrorInfo& e, const MediationAdInfo&) {
        Info("Interstitial failed to display with error code: {}", e.code);
        LoadInterstitial();
      });
  events.OnAdHiddenEvent.Subscribe(this, [this](const std::string&, const MediationAdInfo&) {
    // The facade's timer gets its full value at the close, not when the ad was shown.
    if (auto* facade = AdsMediationManager::instance) facade->interAdDelayTimer = facade->interstitialAdDelay;
    Info("Interstitial dismissed");
    LoadInterstitial();
  });
  events.OnAdRevenuePaidEvent.Subscribe(this, [this](const std::string& id, const MediationAdInfo& info) {
    OnRevenuePaid(id, info);
  });
  LoadInterstitial();
}

void MaxAdsManager::InitializeRewardedAds() {
  if (RewardedAdUnitId.empty()) return;
  auto& events = Sdk().Rewarded;
  events.OnAdLoadedEvent.Subscribe(this, [this](const std::string&, const MediationAdInfo&) {
    Info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
  });
  events.OnAdLoadFailedEvent.Subscribe(this, [this](const std::string&, const MediationErrorInfo& e) {
    ++rewardedRetryAttempt;
    Info("Rewarded ad failed to load with error code: {}", e.code);
    Invoke([this] { LoadRewardedAd(); }, AdRetryDelay(rewardedRetryAttempt));
  });
  events.OnAdDisplayFailedEvent.Subscribe(
      this, [this](const std::string&, const MediationErrorInfo& e, const MediationAdInfo&) {
        Info("Rewarded ad failed to display with error code: {}", e.code);
        // With this flag down, a later reward event can no longer set rvRewardReceived.
        rewardedShowing_ = false;
        rvSuccessResponse = nullptr;
        // The member is emptied before the call, so if the callback asks for another video through
        // ShowRewardedAd, the callbacks stored there are not wiped afterwards.
        if (auto failure = std::exchange(rvFailureResponse, nullptr)) failure("Failed To display Rewarded Ad!");
        LoadRewardedAd();
      });
  events.OnAdDisplayedEvent.Subscribe(this, [](const std::string&, const MediationAdInfo&) {
    Info("Rewarded ad displayed");
  });
  events.OnAdClickedEvent.Subscribe(this, [](const std::string&, const MediationAdInfo&) {
    Info("Rewarded ad clicked");
  });
  // The reward may arrive before or after the close. While the video shows it goes into
  // rvRewardReceived; after the close it goes into the flag that the waiting RewardCheck will
  // read.
  events.OnAdReceivedRewardEvent.Subscribe(
      this, [this](const std::string&, const engine::sdk::MediationReward&, const MediationAdInfo&) {
        Info("Rewarded ad received reward");
        if (rewardedShowing_)
          rvRewardReceived = true;
        else if (dismissedReward_)
          *dismissedReward_ = true;  // late, but still within the dismissed video's decision
        else
          Info("Reward event with no rewarded video to pay: ignored");
      });
  events.OnAdHiddenEvent.Subscribe(this, [this](const std::string&, const MediationAdInfo&) {
    Info("Rewarded ad dismissed");
    LoadRewardedAd();
    // Taken now: a request made during the decision must not take over this video's callbacks.
    rewardedShowing_ = false;
    // The flag is shared between this member and the routine, so a late event can still change the
    // outcome. It starts as true if the reward came before the close, and the exchange leaves
    // rvRewardReceived false for the next video.
    auto paid = std::make_shared<bool>(std::exchange(rvRewardReceived, false));
    dismissedReward_ = paid;
    StartRoutine(RewardCheck(std::exchange(rvSuccessResponse, nullptr), std::exchange(rvFailureResponse, nullptr),
                             std::move(paid)));
  });
  events.OnAdRevenuePaidEvent.Subscribe(this, [this](const std::string& id, const MediationAdInfo& info) {
    OnRevenuePaid(id, info);
  });
  LoadRewardedAd();
}

engine::Routine MaxAdsManager::RewardCheck(RewardedVieoResponse success, RewardedVieoResponse failure,
                                           std::shared_ptr<bool> paid) {
  // The wait gives a late reward event time to land. A reward 0.05 s after the close turns *paid
  // true and success is called; with none by the end of the wait, failure is called.
  co_await engine::Wait{0.1f};
  // If another video closed during the wait, dismissedReward_ already holds that one's flag, and
  // the comparison keeps this routine from dropping it.
  if (dismissedReward_ == paid) dismissedReward_.reset();
  if (*paid) {
    if (GameController::instance) GameController::instance->ResetAdsTimer();
    if (success) success("Reward Received!");
  } else if (failure) {
    failure("Reward Failed!");
  }
}

// Sends one impression to two receivers, each skipped on its own if its manager does not exist.
// The analytics event carries the ad unit id from the info, the attribution data the id passed
// with the event.
void MaxAdsManager::OnRevenuePaid(const std::string& adUnitId, const MediationAdInfo& info) {
  if (FirebaseManager::instance) {
    FirebaseManager::instance->CallAdImpressionEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                                                       {"ad_source", info.networkName},
                                                                       {"ad_unit_name", info.adUnitIdentifier},
                                                                       {"ad_format", info.adFormat},
                                                                       {"value", info.revenue},
                                                                       {"currency", std::string("USD")}});
  }
  ApplovinImpressionData data;
  data.creative_id = info.creativeIdentifier;
  data.placement = info.placement;
  data.format = info.adFormat;
  data.country = Sdk().countryCode();
  data.ad_revenue_currency = "USD";
  data.network_placement = info.networkPlacement;
  data.publisher_revenue_decimal = info.revenue;
  data.revenue_precision = info.revenuePrecision;
  data.ad_unit_id = adUnitId;
  // Micros are millionths of the currency unit: a revenue of 0.0125 becomes 12500.
  data.publisher_revenue_micro = info.revenue * 1000000;
  data.revenue = info.revenue;
  data.network_name = info.networkName;
  Info("Received Impression Data - {} - {} - {} - {}", info.revenue, adUnitId, info.networkName, info.networkPlacement);
  if (TenjinManager::instance) TenjinManager::instance->ApplovinImpressionJson(data.ToJson());
}

// isInitialized is tested first, so the SDK is not asked about an ad before its start-up has
// finished.
bool MaxAdsManager::IsInterstitialLoaded() { return isInitialized && Sdk().IsInterstitialReady(InterstitialAdUnitId); }

void MaxAdsManager::ShowInterstitial() {
  if (Sdk().IsInterstitialReady(InterstitialAdUnitId)) Sdk().ShowInterstitial(InterstitialAdUnitId);
}

bool MaxAdsManager::CanShowRewardedVideo() { return isInitialized && Sdk().IsRewardedAdReady(RewardedAdUnitId); }

// The callbacks are stored before the SDK is asked to show, because the event handlers take them
// from the members. If no video is ready, failure is called before this method returns.
void MaxAdsManager::ShowRewardedAd(RewardedVieoResponse success, RewardedVieoResponse failure) {
  rvSuccessResponse = std::move(success);
  rvFailureResponse = std::move(failure);
  rvRewardReceived = false;  // a reward event left over from an earlier video must not pay this one
  if (Sdk().IsRewardedAdReady(RewardedAdUnitId)) {
    rewardedShowing_ = true;
    Sdk().ShowRewardedAd(RewardedAdUnitId);
  } else if (rvFailureResponse) {
    rvFailureResponse("Rewarded Ad Not Loaded!");
  }
}

void MaxAdsManager::LoadInterstitial() { Sdk().LoadInterstitial(InterstitialAdUnitId); }
void MaxAdsManager::LoadRewardedAd() { Sdk().LoadRewardedAd(RewardedAdUnitId); }

// The final DisplayBanner call is a toggle, so it shows the new banner only while isBannerShowing
// is still false.
void MaxAdsManager::InitializeBannerAds() {
  if (BannerAdUnitId.empty()) return;
  auto& events = Sdk().Banner;
  events.OnAdLoadedEvent.Subscribe(this, [](const std::string&, const MediationAdInfo&) { Info("Banner loaded"); });
  events.OnAdLoadFailedEvent.Subscribe(this, [](const std::string&, const MediationErrorInfo& e) {
    Info("Banner failed to load with error code: {}", e.code);
  });
  events.OnAdClickedEvent.Subscribe(this, [](const std::string&, const MediationAdInfo&) { Info("Banner clicked"); });
  events.OnAdRevenuePaidEvent.Subscribe(this, [](const std::string&, const MediationAdInfo& info) {
    Info("Banner revenue paid: {}", info.revenue);
  });
  Sdk().CreateBanner(BannerAdUnitId, "TopCenter");
  Sdk().SetBannerBackgroundColor(BannerAdUnitId, "black");
  DisplayBanner();
}

// Each call flips the state: the first shows the banner, the second hides it.
void MaxAdsManager::DisplayBanner() {
  if (isBannerShowing)
    Sdk().HideBanner(BannerAdUnitId);
  else
    Sdk().ShowBanner(BannerAdUnitId);
  isBannerShowing = !isBannerShowing;
}

void MaxAdsManager::HideBanner() {
  if (isBannerShowing) Sdk().HideBanner(BannerAdUnitId);
}

engine::Routine MaxAdsManager::callSDkDebugger() {
  co_await engine::Wait{5};
  Sdk().ShowMediationDebugger();
}

}  // namespace game::AdsMediation
