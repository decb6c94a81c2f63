// AttributionClient: stand-in for the attribution SDK: connect, ad impression subscriptions and
// impression records in JSON.
#pragma once
#include <string>

namespace engine::sdk {

class SdkHost;
class BannerView;
class InterstitialAd;
class RewardedAd;

enum class AppStoreType { Unspecified, GooglePlay };

class AttributionClient {
 public:
  static constexpr const char* kFileName = "attribution.jsonl";

  explicit AttributionClient(SdkHost& host) : host_(host) {}

  // The client for an API key; nullptr when the key is empty.
  static AttributionClient* GetInstance(const std::string& apiKey);

  void SetAppStoreType(AppStoreType type);
  void Connect();
  int connectCount() const { return connects_; }

  void SubscribeAppLovinImpressions();
  // Desktop: appended to kFileName. A text that is not a JSON object is logged and dropped.
  void AppLovinImpressionFromJson(const std::string& json);
  void SubscribeAdMobBannerImpressions(const BannerView& banner, const std::string& adUnitId);
  void SubscribeAdMobInterstitialImpressions(const InterstitialAd& ad, const std::string& adUnitId);
  void SubscribeAdMobRewardedImpressions(const RewardedAd& ad, const std::string& adUnitId);
  void AdMobImpressionFromJson(const std::string& json);
  void SendEvent(const std::string& name);
  void UpdateConversionValue(int value, const std::string& coarseValue);

 private:
  void Impression(const char* network, const std::string& json);

  SdkHost& host_;
  int connects_ = 0;
};

}  // namespace engine::sdk
