// ManagerRoomUnlockCollider: the purchase point in front of the locked manager room.
#pragma once
#include "premises/unlock_point.h"

namespace game {

class ManagerRoomUnlockCollider : public UnlockPoint {
 public:
  void OnHoverItems() override;
  void OnInteract() override;
};

}  // namespace game
