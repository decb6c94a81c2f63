// DoorOpen: the transition keeps its progress when reversed, so a second quick tap turns the door
// back from where it is instead of jumping.
#include "premises/door_open.h"

#include <algorithm>

#include "bank/bank_safe.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/graphics/outline.h"
#include "ui/hud_messages.h"

namespace game {
// Moves a door, window or set of sliding panels between two poses. Taps and trigger calls end in
// InteractWithDoor, which flips isOpen at once and stores the target pose; Update then carries the
// parts there over several frames through MoveToward. isOpen therefore tells where the door is
// heading, not where it is. A safe door also reaches for the safe on its parent, to show its
// stacks or pass on a tray.
REGISTER_COMPONENT(DoorOpen);

void DoorOpen::ReadFields(engine::FieldReader& f) {
  f("isWindow", isWindow)("isOpen", isOpen)("isLock", isLock)("tapOpenOnly", tapOpenOnly)("isSafeDoor", isSafeDoor);
  f("doorOpenAngle", doorOpenAngle)("doorCloseAngle", doorCloseAngle)("smooth", smooth);
  f("interactName", interactName)("isSlidingDoor", isSlidingDoor);
  f("doorClosePositions", doorClosePositions)("doorsOpenPositions", doorsOpenPositions);
}

void DoorOpen::Start() {
  // Kept so that turning the hinge changes only Y and preserves the authored X and Z angles.
  initialDoorAngle = transform()->localEulerAngles();
  isInInteraction = false;
  transition = 0;
  targetPositions.clear();
  SetOutline(false);
}

void DoorOpen::SetOutline(bool on) {
  if (auto* outline = gameObject()->GetComponent<engine::Outline>()) outline->SetEnabled(on);
}

BankSafe* DoorOpen::SafeBehind() const {
  engine::Transform* parent = isSafeDoor ? transform()->parent() : nullptr;
  return parent ? parent->gameObject()->GetComponent<BankSafe>() : nullptr;
}

BankSafe* DoorOpen::SafeServedWithTray() const {
  return isOpen && BankSafe::HeldTray() ? SafeBehind() : nullptr;
}

void DoorOpen::OnHoverItems() {
  if (BankSafe* safe = SafeServedWithTray()) return safe->OnHoverItems();
  if (HudMessages* hud = HudMessages::instance) {
    hud->DisplayHoverObjectName(interactName, true, HoverInstructionType::Unknown);
    if (tapOpenOnly) hud->OnChangeInteraction(0, true);
  }
  SetOutline(true);
}

void DoorOpen::OnInteract() {
  if (BankSafe* safe = SafeServedWithTray()) return safe->OnInteract();
  // Checked before the direction is known, so a tap on a locked door is refused even if it stands
  // open.
  if (isLock) {
    if (HudMessages* hud = HudMessages::instance) hud->DisplayHoverObjectName("Locked", true, HoverInstructionType::Unknown);
    return;
  }
  InteractWithDoor(!isOpen);
}

void DoorOpen::TurnOffOutline() { SetOutline(false); }

void DoorOpen::InteractWithDoor(bool open) {
  // Repeated requests for the same state end here, so a trigger may call again without restarting
  // the movement.
  if (open == isOpen) return;
  isOpen = open;
  isInInteraction = true;
  if (isSlidingDoor) {
    targetPositions = open ? doorsOpenPositions : doorClosePositions;
  } else if (isWindow) {
    if (engine::Transform* pane = transform()->GetChild(0)) {
      // Starts from the current scale so that X and Z stay as they are and only Y changes.
      targetScale = pane->localScale;
      targetScale.y = open ? doorOpenAngle : doorCloseAngle;
    }
  } else {
    targetRotation = engine::EulerDegrees({initialDoorAngle.x, open ? doorOpenAngle : doorCloseAngle, initialDoorAngle.z});
    if (isSafeDoor) ShowSafeStacks(open);
  }
}

void DoorOpen::ShowSafeStacks(bool shown) {
  BankSafe* safe = SafeBehind();
  if (!safe) {
    engine::log::Warning("Safe door {} has no safe on its parent", gameObject()->name);
    return;
  }
  // Opening shows every slot, not only the taken ones: a slot emptied by staff while the door was
  // shut is still hidden, and a stack put there later must not arrive unseen behind an open door.
  for (const BankSafe::SafePoint& slot : safe->safePoints)
    if (slot.point && (shown || slot.isOccupied)) slot.point->SetActive(shown);
}

void DoorOpen::MoveToward(float t) {
  engine::Transform& door = *transform();
  if (isSlidingDoor) {
    for (int i = 0; i < door.childCount(); ++i) {
      // Children beyond the end of the list stay where they are, so each panel needs a position in
      // both lists.
      if (i >= static_cast<int>(targetPositions.size())) {
        engine::log::Info("Invalid Door Close Position");
        continue;
      }
      engine::Transform& part = *door.GetChild(i);
      // Blends from the current position, not the starting one, so each call covers a share of
      // what is left: with 1 unit to go, t = 0.5 moves 0.5 and a following t = 0.6 moves 0.3 more.
      part.localPosition = t >= 1 ? targetPositions[i] : glm::mix(part.localPosition.get(), targetPositions[i], t);
    }
  } else if (isWindow) {
    if (engine::Transform* pane = door.GetChild(0))
      pane->localScale = t >= 1 ? targetScale : glm::mix(pane->localScale.get(), targetScale, t);
  } else {
    door.localRotation = t >= 1 ? targetRotation : glm::slerp(door.localRotation.get(), targetRotation, t);
  }
}

void DoorOpen::Update() {
  if (!isInInteraction) return;
  MoveToward(std::clamp(transition, 0.0f, 1.0f));
  // Progress per second is `smooth`, so a value of 2 takes about half a second from 0 to 1.
  transition += engine::GameTime().deltaTime() * smooth;
  if (transition < 1) return;
  transition = 0;
  isInInteraction = false;
  // The blend before this used a smaller t and may have stopped short, so the last call sets the
  // exact pose.
  MoveToward(1);
}

void DoorOpen::OnStayInTrigger() {
  if (!isOpen && !isLock) InteractWithDoor(true);
}

void DoorOpen::OnCustomerOpenDoor() {
  if (!isLock) InteractWithDoor(true);
}

// Closing ignores the lock, unlike opening, so a door locked while open can still be shut by a
// customer or by the player's trigger.
void DoorOpen::OnCustomerCloseDoor() { InteractWithDoor(false); }

void DoorOpen::OnPlayerEnterTrigger(bool open) {
  if (!open) {
    InteractWithDoor(false);
    return;
  }
  if (!isLock) InteractWithDoor(true);
}

}  // namespace game
