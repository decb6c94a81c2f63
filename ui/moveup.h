// Moveup: a short-lived text that floats upward for one second and is then removed.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace game {

class Moveup : public engine::Behaviour {
 public:
  float speed = 0.8f;  // units per second
  engine::Vec3 destination{0, 1, 0};

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Update() override;
};

}  // namespace game
