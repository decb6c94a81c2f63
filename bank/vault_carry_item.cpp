// VaultCarryItem: the throw shared by the cash tray and the briefcase.
#include "bank/vault_carry_item.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "premises/box_click_panel.h"
#include "premises/trigger_area.h"

namespace game {

// Splits the throw by canPlaceDynamically: an ordinary item takes the base drop and then the
// subclass hook, while a free-placed one runs its own throw routine and skips that hook.
void VaultCarryItem::ThrowPickedObjects() {
  if (!canPlaceDynamically) {
    ItemPickandPlace::ThrowPickedObjects();
    AfterBaseThrow();
    return;
  }
  SetBoxToCamChild();
  StartRoutine(StartThrowRoutine(true));
  OnEndPlacement();
  BoxClickPanel::Hide();
  const engine::Collider* area = LastAreaTrigger();
  const TriggerArea* trigger = area ? area->gameObject()->GetComponent<TriggerArea>() : nullptr;
  // A missing area, an area without a TriggerArea or missing saving props records no pose.
  if (trigger && trigger->triggerAreaType == AreaType::StorageRoom && itemsSavingProps) {
    itemsSavingProps->positionSaved = true;
    itemsSavingProps->itemPosition = transform()->position();
    itemsSavingProps->itemRotation = transform()->rotation();
  }
}

}  // namespace game
