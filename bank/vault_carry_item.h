// VaultCarryItem: what a cash tray and a briefcase share as carried items: bought and rebuilt like
// any bought item, the carry pose set at once, and a throw that keeps a free-placed item's pose
// when it lands in the storage room.
#pragma once
#include "premises/placable_item.h"

namespace game {

class VaultCarryItem : public PlacableItem {
 public:
  // Every frame: the base's state blend without the placement rays.
  void Update() override { HandleObjectPlacement(); }
  void ThrowPickedObjects() override;
  // Under the hand holder in the carry pose at once, colliders off, kinematic.
  void SetBoxToCamChild() { PutInHandPoseAtOnce(); }

 protected:
  // After the base drop of an item that is not free-placed.
  virtual void AfterBaseThrow() {}
};

}  // namespace game
