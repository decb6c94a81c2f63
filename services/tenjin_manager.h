// TenjinManager: the attribution client wrapper: connects at start and on resume, takes ad impressions.
#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/sdk/attribution_client.h"
#include "engine/sdk/mobile_ads.h"

namespace game {

class TenjinManager : public engine::Behaviour {
 public:
  static TenjinManager* instance;
  std::string tenjinAndroidKey;
  std::string tenjinIosKey;
  std::string tenjinKey;
  bool isSessionEventFired = false;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // Obtains and connects the client; every operation below connects again through it.
  engine::sdk::AttributionClient* TenjinConnect();
  void SubscibeApplovinImpressions();
  void ApplovinImpressionJson(const std::string& json);
  void SubscribeAdmobBannerImpression(const engine::sdk::BannerView& banner, const std::string& adUnitId);
  void SubscribeAdmobInterstitialImppression(const engine::sdk::InterstitialAd& interstitial,
                                             const std::string& adUnitId);
  void SubscribeAdmobRewardedVideoImpression(const engine::sdk::RewardedAd& rewardedAd, const std::string& adUnitId);
  void AdmobImpressionJson(const std::string& json);
  void CallSessionEvent();
};

}  // namespace game
