// Mask: clips its descendants (drawing and touches) to its own rectangle.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/tracked.h"

namespace engine {

class Mask : public Behaviour {
 public:
  Tracked<bool, Mask> showMaskGraphic{this, true};  // whether the mask's own graphic is drawn
  void ReadFields(FieldReader& f) override;
  void OnEnable() override;
  void OnDisable() override;
  // Clipping or the mask's own graphic changed: its canvas's draw list is rebuilt.
  void MarkChanged();
};

}  // namespace engine
