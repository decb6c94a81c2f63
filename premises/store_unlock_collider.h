// StoreUnlockCollider: the supermarket's unlock point.
#pragma once
#include "premises/unlock_point.h"

namespace game {

class StoreUnlockCollider : public UnlockPoint {
 public:
  void OnHoverItems() override;
  void OnInteract() override;
};

}  // namespace game
