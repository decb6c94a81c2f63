// CashCounterUnlockCollider: a supermarket cash counter's unlock point.
#pragma once
#include "premises/unlock_point.h"

namespace game {

class CashCounterUnlockCollider : public UnlockPoint {
 public:
  int unlockIndex = 0;  // the supermarket counter's index
  void ReadFields(engine::FieldReader& f) override;
  void OnHoverItems() override;
  void OnInteract() override;
};

}  // namespace game
