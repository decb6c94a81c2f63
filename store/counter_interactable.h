// CounterInteractable: the motel reception's counter seat; a tap glides the player behind the
// counter, where the room panel serves the guest at the front of the queue.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "premises/interactable_objects.h"

namespace game {

class CounterInteractable : public engine::Behaviour, public InteractableObjects {
 public:
  engine::Ref<engine::GameObject> seatPoint;  // where the player is glided to

  void ReadFields(engine::FieldReader& f) override;
  void Start() override { TurnOffOutline(); }
  void OnHoverItems() override;
  void OnInteract() override;
  void TurnOffOutline() override;
};

}  // namespace game
