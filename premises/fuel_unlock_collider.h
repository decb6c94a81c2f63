// FuelUnlockCollider: the fuel machine's point: it only has a hover line.
#pragma once
#include "premises/unlock_point.h"

namespace game {

class FuelUnlockCollider : public UnlockPoint {
 public:
  int unlockIndex = 0;  // kept for the authored data; a tap does nothing
  void ReadFields(engine::FieldReader& f) override;
  void OnHoverItems() override;
  void OnInteract() override;
};

}  // namespace game
