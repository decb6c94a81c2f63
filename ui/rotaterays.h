// Rotaterays: spins a screen element (the rays behind a reward) about its depth axis.
#pragma once
#include "engine/core/behaviour.h"

namespace game {

class Rotaterays : public engine::Behaviour {
 public:
  float rotationSpeed = 50;  // degrees per second

  void ReadFields(engine::FieldReader& f) override;
  void Update() override;
};

}  // namespace game
