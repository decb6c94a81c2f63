// BankUnlockCollider: the bank's own unlock point, its sign outside: a tap buys the bank.
#pragma once
#include "premises/unlock_point.h"

namespace game {

class BankUnlockCollider : public UnlockPoint {
 public:
  void OnHoverItems() override;
  void OnInteract() override;
};

}  // namespace game
