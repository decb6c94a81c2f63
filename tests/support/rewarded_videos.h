// The scripted ad networks as the tests steer them: the next rewarded video left unpaid, and how
// many videos the game has asked for.
#pragma once
#include <cstddef>

#include "engine/sdk/mediation_sdk.h"
#include "engine/sdk/mobile_ads.h"
#include "engine/sdk/sdk_host.h"

namespace testing_support {

// The next rewarded video, on whichever network shows it, closes without paying.
inline void FailNextRewardedVideo() {
  engine::sdk::ShowOutcome unpaid;
  unpaid.reward = false;
  for (auto* shows : {&engine::sdk::SdkHost::Get().mobileAds().script.rewardedShows,
                      &engine::sdk::SdkHost::Get().mediation().script.rewardedShows})
    shows->push_back(unpaid);
}

// Rewarded videos asked of both networks so far.
inline size_t RewardedVideosAsked() {
  auto& host = engine::sdk::SdkHost::Get();
  return host.Calls("mobile_ads", "ShowRewarded").size() + host.Calls("mediation", "ShowRewardedAd").size();
}

}  // namespace testing_support
