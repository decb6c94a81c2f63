// SuperMarketExpensionUnlockCollider (supermarket expansion unlock collider): a supermarket
// expansion's unlock point.
#pragma once
#include "premises/unlock_point.h"

namespace game {

class SuperMarketExpensionUnlockCollider : public UnlockPoint {
 public:
  int unlockIndex = 0;  // the expansion's index
  void ReadFields(engine::FieldReader& f) override;
  void OnHoverItems() override;
  void OnInteract() override;
};

}  // namespace game
