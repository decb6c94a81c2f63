// The holder's distance follows the nearest solid surface along its line from the eye.
#include "premises/held_item_clearance.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace game {
REGISTER_COMPONENT(HeldItemClearance);

namespace {
constexpr float kProbeRadius = 0.05f;
}

void HeldItemClearance::ReadFields(engine::FieldReader& f) { f("clearance", clearance)("idleWhenEmpty", idleWhenEmpty); }

void HeldItemClearance::Awake() { rest_ = transform()->localPosition.get(); }

void HeldItemClearance::LateUpdate() {
  engine::Transform& holder = *transform();
  engine::Transform* view = holder.parent();
  const float restDistance = glm::length(rest_);
  if (!view || restDistance <= 0) return;
  // What is held may sit off the holder's point (a tool's own offset in the hand): the line is
  // drawn to the farthest of them, and the pull keeps each one short of the surface.
  engine::Vec3 held{0, 0, 0};
  bool shown = false;
  for (engine::Transform* child : holder.children()) {
    if (!child->gameObject()->activeSelf()) continue;
    shown = true;
    if (glm::length(child->localPosition.get()) > glm::length(held)) held = child->localPosition.get();
  }
  if (idleWhenEmpty && !shown) return;
  const engine::Vec3 eye = view->position();
  const engine::Vec3 direction = glm::normalize(view->TransformPoint(rest_ + held) - eye);
  float share = 1;
  for (const engine::RaycastHit& hit :
       engine::Physics::SphereCastAll(eye, kProbeRadius, direction, glm::length(rest_ + held) + clearance)) {
    // What is held is not in the way, nor the body the eye starts inside.
    if (hit.distance <= 0 || hit.collider->isTrigger || hit.collider->gameObject()->transform().IsChildOf(&holder))
      continue;
    const float room = hit.distance - clearance - glm::length(held);
    share = std::clamp(room / restDistance, kNearestShare, 1.0f);
    break;
  }
  const engine::Vec3 place = rest_ * share;
  if (place != holder.localPosition.get()) holder.localPosition = place;
}

}  // namespace game
