// FuelUnlockCollider's hover line and tap.
#include "premises/fuel_unlock_collider.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"

namespace game {

// Answers a hover with one fixed warning line, the same whatever unlockIndex the data supplies,
// and overrides the tap with an empty body.
REGISTER_COMPONENT(FuelUnlockCollider);

void FuelUnlockCollider::ReadFields(engine::FieldReader& f) { f("unlockIndex", unlockIndex); }

void FuelUnlockCollider::OnHoverItems() { ShowHover("Unlock Fuel Machine!", HoverInstructionType::Warning, true); }

void FuelUnlockCollider::OnInteract() {}

}  // namespace game
