// TouchPad: the look drag, in screen-independent units (inches of travel).
#include "engine/input/touch_pad.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/screen.h"
#include "engine/input/input_system.h"

namespace engine {

// Turns one finger's movement in the current frame into an axis value based on physical travel.
// The pointer handlers claim and free the finger, and Axis looks it up in the InputSystem.
REGISTER_COMPONENT(TouchPad);

void TouchPad::ReadFields(FieldReader& f) { f("sensitivity", sensitivity)("axisName", axisName); }

Vec2 TouchPad::Axis() const {
  if (fingerId_ < 0 || !isActiveAndEnabled()) return {0, 0};
  InputSystem* input = InputSystem::Current();
  const Touch* touch = input ? input->FindTouch(fingerId_) : nullptr;
  if (!touch) return {0, 0};
  const float dpi = touch->fromMouse ? kMouseDpi : Screen::dpi();
  // A mouse drag of 48 pixels at 480 per inch is 0.1 inch, which gives 0.4 at sensitivity 1.
  return touch->deltaPosition / dpi * kAxisPerInch * sensitivity;
}

void TouchPad::OnPointerDown(const PointerEventData& e) {
  // The first finger keeps the pad; later ones are ignored until it lifts.
  if (fingerId_ < 0) fingerId_ = e.pointerId;
}

void TouchPad::OnPointerUp(const PointerEventData& e) {
  if (e.pointerId == fingerId_) fingerId_ = -1;
}

}  // namespace engine
