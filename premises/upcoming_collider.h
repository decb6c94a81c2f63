// UpcomingCollider: an area still to come: from its level on a tap says so.
#pragma once
#include "premises/unlock_point.h"

namespace game {

class UpcomingCollider : public UnlockPoint {
 public:
  int requiredLevel = 22;
  void ReadFields(engine::FieldReader& f) override;
  void OnHoverItems() override;
  void OnInteract() override;
};

}  // namespace game
