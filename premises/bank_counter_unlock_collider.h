// BankCounterUnlockCollider: a bank counter's point that unlocks it for cash.
#pragma once
#include "premises/unlock_point.h"

namespace game {

class BankCounterUnlockCollider : public UnlockPoint {
 public:
  int unlockIndex = 1;  // the counter's index
  void ReadFields(engine::FieldReader& f) override;
  void OnHoverItems() override;
  void OnInteract() override;
};

}  // namespace game
