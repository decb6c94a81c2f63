// TextMesh: text lying in its object's plane (x right, y up), centred on its position.
#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class TextMesh : public Behaviour {
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  float characterSize = 0.25f;  // letter height in world units

  void ReadFields(FieldReader& f) override;
};

}  // namespace engine
