// What carrying clerks share: whether an item is in hand, and setting it down where they stand.
#include "staff/carrying_clerk.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace game {

bool CarryingClerk::HoldsInHand(const engine::GameObject* item) const {
  return item && handHoldPoint && item->transform().parent() == &handHoldPoint->transform();
}

void CarryingClerk::SetDownWhereStanding(engine::GameObject* item) {
  if (!item) return;
  item->transform().SetParent(nullptr, true);
  if (auto* body = item->GetComponent<engine::Rigidbody>()) {
    body->isKinematic = false;
    body->useGravity = true;
  }
}

}  // namespace game
