// DoorOpen: a hinged door, a window or a sliding door that the player taps and trigger volumes
// open and close, moving smoothly to its open or closed pose; a locked one refuses to open. A
// safe's door also shows or hides the note stacks inside.
#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "premises/interactable_objects.h"

namespace game {

class BankSafe;

class DoorOpen : public engine::Behaviour, public InteractableObjects {
 public:
  bool isWindow = false;
  bool isOpen = false;
  bool isLock = false;
  bool tapOpenOnly = false;
  bool isSafeDoor = false;
  int doorRoomId = -1;
  // Hinged: local Y angles, degrees. Window: the first child's Y scale.
  float doorOpenAngle = 0;
  float doorCloseAngle = 0;
  float smooth = 1;  // the transition's progress per second
  engine::Vec3 initialDoorAngle{0, 0, 0};
  std::string interactName;
  bool isCustomerEntering = false;
  bool isSlidingDoor = false;
  // Sliding: per child, in child order, local positions when closed and open.
  std::vector<engine::Vec3> doorClosePositions;
  std::vector<engine::Vec3> doorsOpenPositions;
  std::vector<engine::Vec3> targetPositions;
  engine::Vec3 targetScale{1, 1, 1};
  engine::Quat targetRotation{1, 0, 0, 0};
  float transition = 0;
  bool isInInteraction = false;

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void Update() override;

  void OnHoverItems() override;
  void OnInteract() override;
  void TurnOffOutline() override;

  void InteractWithDoor(bool open);
  void OnStayInTrigger();
  void OnCustomerOpenDoor();
  void OnCustomerCloseDoor();
  void OnPlayerEnterTrigger(bool open);

 private:
  void SetOutline(bool on);
  // The safe on a safe door's parent, or null.
  BankSafe* SafeBehind() const;
  // An open safe door, aimed at with a cash tray in hand, stands for its safe: the open door is in
  // the way from the hinge side, and with a tray the player means the safe.
  BankSafe* SafeServedWithTray() const;
  // A safe door shows the stacks in its safe as it starts opening and hides them as it starts closing.
  void ShowSafeStacks(bool shown);
  // Moves toward the targets by `t` (0..1); t = 1 puts every part exactly on them.
  void MoveToward(float t);
};

}  // namespace game
