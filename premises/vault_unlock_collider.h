// VaultUnlockCollider: the locked vault's door: it only says when the vault opens.
#pragma once
#include "premises/unlock_point.h"

namespace game {

class VaultUnlockCollider : public UnlockPoint {
 public:
  void OnHoverItems() override;
  void OnInteract() override;
};

}  // namespace game
