// VaultUnlockCollider's hover line and tap.
#include "premises/vault_unlock_collider.h"

#include "engine/core/component_registry.h"
#include "ui/hud_messages.h"

namespace game {

// Hovering offers the interact button, yet a tap unlocks nothing: it raises a popup, or does
// nothing when there is no HudMessages instance.
REGISTER_COMPONENT(VaultUnlockCollider);

void VaultUnlockCollider::OnHoverItems() { ShowHover("Unlock Vault!", HoverInstructionType::General, true); }

void VaultUnlockCollider::OnInteract() {
  if (HudMessages::instance) HudMessages::instance->EnablePopupNotification("Vault Will Unlock At Level 25", 2);
}

}  // namespace game
