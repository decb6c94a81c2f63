// Outline: a coloured rim drawn around its object's meshes while the component is enabled.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class Outline : public Behaviour {
 public:
  Color outlineColor{1, 0.85f, 0.2f, 1};
  float outlineWidth = 0.03f;  // world units

  void ReadFields(FieldReader& f) override;
};

}  // namespace engine
