// LockingSystem: a lock that marks a barrier and answers neither hover nor tap.
#pragma once
#include "premises/unlock_point.h"

namespace game {

class LockingSystem : public UnlockPoint {
 public:
  void OnHoverItems() override;
  void OnInteract() override;
};

}  // namespace game
