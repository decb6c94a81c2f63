// CounterTrigger: the motel reception's counter area; the player inside it sees the room panel.
#pragma once
#include "engine/core/behaviour.h"

namespace game {

class CounterTrigger : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
