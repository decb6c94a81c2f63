// TouchPad: the look area; a finger dragging on it gives a 2D axis, scaled by a sensitivity.
#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class TouchPad : public Behaviour, public PointerDownHandler, public PointerUpHandler {
 public:
  // Axis units per inch of finger travel at sensitivity 1.
  static constexpr float kAxisPerInch = 4;
  // A mouse's travel is counted as if on a phone screen of this density: a hand moves a mouse much
  // farther than a thumb swipes, and at the desktop's density a short drag turned the view to the
  // ceiling.
  static constexpr float kMouseDpi = 480;

  float sensitivity = 1;
  std::string axisName = "Touchpad";

  void ReadFields(FieldReader& f) override;
  void OnDisable() override { fingerId_ = -1; }

  // This frame's drag of the finger on the pad (x right, y up); zero when none drags it.
  Vec2 Axis() const;
  bool IsPressed() const { return fingerId_ >= 0; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

 private:
  int fingerId_ = -1;
};

}  // namespace engine
