// InteractableObjects: what the crosshair can act on — hovered each frame, tapped, and let go.
#pragma once

namespace game {

class InteractableObjects {
 public:
  virtual ~InteractableObjects() = default;
  // Every frame the hover ray rests on this object.
  virtual void OnHoverItems() = 0;
  // The player tapped while this object was hovered.
  virtual void OnInteract() = 0;
  // The hover ray has left this object.
  virtual void TurnOffOutline() = 0;
};

}  // namespace game
