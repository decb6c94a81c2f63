// Rotatereward: spins a landed reward box about the vertical.
#pragma once
#include "engine/core/behaviour.h"

namespace game {

class Rotatereward : public engine::Behaviour {
 public:
  float rotationSpeed = 50;  // degrees per second

  void ReadFields(engine::FieldReader& f) override;
  void Update() override;
};

}  // namespace game
