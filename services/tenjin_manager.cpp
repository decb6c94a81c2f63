// The attribution wrapper.
#include "services/tenjin_manager.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"

namespace game {

// Wraps the attribution client so that callers never handle its key or connection. The impression
// methods and the session event get the client through TenjinConnect, which connects it again each
// time, and they do nothing further when none is returned. The kept instance also connects on
// waking and on return from a pause. Its key is chosen in Awake, which must therefore run before
// the other calls.
REGISTER_COMPONENT(TenjinManager);

TenjinManager* TenjinManager::instance = nullptr;

void TenjinManager::ReadFields(engine::FieldReader& f) {
  f("tenjinAndroidKey", tenjinAndroidKey);
  f("tenjinIosKey", tenjinIosKey);
}

// A later copy still makes the kept client connect once more before it goes.
void TenjinManager::Awake() {
  if (!instance) {
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    tenjinKey = tenjinAndroidKey;
  } else {
    engine::Destroy(gameObject());
  }
  // Goes through instance and not this, because a later copy never had its tenjinKey filled in.
  instance->TenjinConnect();
}

void TenjinManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void TenjinManager::OnApplicationPause(bool paused) {
  // Acts on resume only, and a copy that is not the kept instance stays out of it.
  if (!paused && instance == this) TenjinConnect();
}

engine::sdk::AttributionClient* TenjinManager::TenjinConnect() {
  auto* client = engine::sdk::AttributionClient::GetInstance(tenjinKey);
  if (!client) return nullptr;
  // The store type is set before connecting, so the connection is made with it.
  client->SetAppStoreType(engine::sdk::AppStoreType::GooglePlay);
  client->Connect();
  return client;
}

void TenjinManager::SubscibeApplovinImpressions() {
  if (auto* client = TenjinConnect()) client->SubscribeAppLovinImpressions();
}

void TenjinManager::ApplovinImpressionJson(const std::string& json) {
  // Logged before the client is obtained, so the impression is recorded even without one. The text
  // is passed as an argument because its own braces would clash with the format string.
  engine::log::Info("{}", json);
  if (auto* client = TenjinConnect()) client->AppLovinImpressionFromJson(json);
}

void TenjinManager::SubscribeAdmobBannerImpression(const engine::sdk::BannerView& banner, const std::string& adUnitId) {
  if (auto* client = TenjinConnect()) client->SubscribeAdMobBannerImpressions(banner, adUnitId);
}

void TenjinManager::SubscribeAdmobInterstitialImppression(const engine::sdk::InterstitialAd& interstitial,
                                                          const std::string& adUnitId) {
  if (auto* client = TenjinConnect()) client->SubscribeAdMobInterstitialImpressions(interstitial, adUnitId);
}

void TenjinManager::SubscribeAdmobRewardedVideoImpression(const engine::sdk::RewardedAd& rewardedAd,
                                                          const std::string& adUnitId) {
  if (auto* client = TenjinConnect()) client->SubscribeAdMobRewardedImpressions(rewardedAd, adUnitId);
}

void TenjinManager::AdmobImpressionJson(const std::string& json) {
  engine::log::Info("{}", json);
  if (auto* client = TenjinConnect()) client->AdMobImpressionFromJson(json);
}

void TenjinManager::CallSessionEvent() {
  if (isSessionEventFired) return;
  auto* client = TenjinConnect();
  if (!client) return;
  client->SendEvent("Session");
  client->UpdateConversionValue(1, "low");
  // Set only after the event is sent, so a call that found no client leaves a later call free to
  // try again.
  isSessionEventFired = true;
}

}  // namespace game
