// TriggerDetecter (trigger detector): a door's trigger volume; who walks in, stands in or leaves it
// opens or closes the door, told apart by the tag of their object.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "premises/door_open.h"

namespace game {

class TriggerDetecter : public engine::Behaviour {
 public:
  engine::Ref<DoorOpen> door;

  void ReadFields(engine::FieldReader& f) override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
