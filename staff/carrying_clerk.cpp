// What carrying clerks share: taking an item in hand, whether it is there, and setting it down where they stand.
#include "staff/carrying_clerk.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace game {

bool CarryingClerk::HoldsInHand(const engine::GameObject* item) const {
  return item && handHoldPoint && item->transform().parent() == &handHoldPoint->transform();
}

void CarryingClerk::TakeInHand(engine::GameObject& item) {
  if (handHoldPoint) item.transform().SetParent(&handHoldPoint->transform(), false);
  item.transform().localPosition = {0, 0, 0};
  item.transform().localRotation = {1, 0, 0, 0};
  if (auto* body = item.GetComponent<engine::Rigidbody>()) {
    body->useGravity = false;
    body->isKinematic = true;
  }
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
