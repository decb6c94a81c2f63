// UnlockCounterByAds: a bank counter's point that unlocks it after rewarded videos, each lowering
// its price.
#pragma once
#include <string>

#include "premises/unlock_point.h"

namespace game {

class UnlockCounterByAds : public UnlockPoint {
 public:
  int roomIndex = 1;             // the counter's index
  int requiredRVToUnlocked = 3;  // videos needed
  int unitPricePerAd = 0;        // price taken off per video; the hub sets it from the counter's cost

  void ReadFields(engine::FieldReader& f) override;
  void OnHoverItems() override;
  void OnInteract() override;

 private:
  void OnVideoWatched();
  void OnVideoFailed(const std::string& message);
};

}  // namespace game
