// CountingMachine: a counter's note-counting machine, recognised by the counter camera's tap.
#pragma once
#include "engine/core/behaviour.h"

namespace game {

class CountingMachine : public engine::Behaviour {
 public:
  // The tap right after the notes were sent into the machine: a click, a pulse and the tutorial step.
  void OnInteract(int counterId);
};

}  // namespace game
