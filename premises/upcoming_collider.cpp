// UpcomingCollider's hover line and tap.
#include "premises/upcoming_collider.h"

#include "core/game_events.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"

namespace game {

// Hovering shows the area as locked, without the interact button. A tap below requiredLevel does
// nothing: with 22 required, level 21 gets no message.
REGISTER_COMPONENT(UpcomingCollider);

void UpcomingCollider::ReadFields(engine::FieldReader& f) { f("requiredLevel", requiredLevel); }

void UpcomingCollider::OnHoverItems() { ShowHover("Area Locked!", HoverInstructionType::Warning, false); }

void UpcomingCollider::OnInteract() {
  if (PlayerLevel() >= requiredLevel) ShowInstruction("Coming Soon!");
}

}  // namespace game
