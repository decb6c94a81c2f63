// Mask: clips its descendants (drawing and touches) to its own rectangle.
#pragma once
#include "engine/core/behaviour.h"

namespace engine {

class Mask : public Behaviour {
 public:
  bool showMaskGraphic = true;  // whether the mask's own graphic is drawn
  void ReadFields(FieldReader& f) override;
};

}  // namespace engine
