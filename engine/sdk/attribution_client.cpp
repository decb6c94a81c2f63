// The attribution SDK stand-in.
#include "engine/sdk/attribution_client.h"

#include "engine/core/log.h"
#include "engine/sdk/json_lines_file.h"
#include "engine/sdk/sdk_host.h"

namespace engine::sdk {

namespace {
// Turns attribution calls into host records, and in desktop mode also writes ad impressions to a
// JSON-lines file. Callers get the host's single client through a static lookup by key. The
// impression entry points for the two networks share one private helper, which records the raw
// text first and parses it only in desktop mode.
constexpr const char* kSdk = "attribution";
}

AttributionClient* AttributionClient::GetInstance(const std::string& apiKey) {
  // Tested before the host is touched, so an empty key leaves no record.
  if (apiKey.empty()) return nullptr;
  SdkHost& host = SdkHost::Get();
  host.Record(kSdk, "GetInstance");  // the key itself stays out of the record
  return &host.attribution();
}

void AttributionClient::SetAppStoreType(AppStoreType type) {
  host_.Record(kSdk, "SetAppStoreType", {type == AppStoreType::GooglePlay ? "GooglePlay" : "Unspecified"});
}

void AttributionClient::Connect() {
  // Counts every call, repeated ones included.
  ++connects_;
  host_.Record(kSdk, "Connect");
}

void AttributionClient::SubscribeAppLovinImpressions() { host_.Record(kSdk, "SubscribeAppLovinImpressions"); }

void AttributionClient::Impression(const char* network, const std::string& json) {
  // The network name completes the operation name: "AdMob" is recorded as AdMobImpressionFromJson.
  host_.Record(kSdk, std::string(network) + "ImpressionFromJson", {json});
  if (host_.mode() != SdkMode::Desktop) return;
  // With exceptions turned off, malformed text yields a discarded value, which is not an object
  // and so takes the same path as a valid array or number.
  auto record = nlohmann::ordered_json::parse(json, nullptr, false);
  if (!record.is_object()) {
    log::Warning("Attribution impression is not a JSON object; dropped");
    return;
  }
  AppendJsonLine(kFileName, {{"network", network}, {"impression", record}});
}

void AttributionClient::AppLovinImpressionFromJson(const std::string& json) { Impression("AppLovin", json); }
void AttributionClient::AdMobImpressionFromJson(const std::string& json) { Impression("AdMob", json); }

// Only the unit id is used; the banner itself is neither kept nor observed.
void AttributionClient::SubscribeAdMobBannerImpressions(const BannerView&, const std::string& adUnitId) {
  host_.Record(kSdk, "SubscribeAdMobBannerImpressions", {adUnitId});
}
void AttributionClient::SubscribeAdMobInterstitialImpressions(const InterstitialAd&, const std::string& adUnitId) {
  host_.Record(kSdk, "SubscribeAdMobInterstitialImpressions", {adUnitId});
}
void AttributionClient::SubscribeAdMobRewardedImpressions(const RewardedAd&, const std::string& adUnitId) {
  host_.Record(kSdk, "SubscribeAdMobRewardedImpressions", {adUnitId});
}
void AttributionClient::SendEvent(const std::string& name) { host_.Record(kSdk, "SendEvent", {name}); }
void AttributionClient::UpdateConversionValue(int value, const std::string& coarseValue) {
  host_.Record(kSdk, "UpdateConversionValue", {std::to_string(value), coarseValue});
}

}  // namespace engine::sdk
