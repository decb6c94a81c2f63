// Joystick: finger or key input, with a dead zone and a floating background.
#include "engine/input/joystick.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Turns a held finger, or the move keys when no finger holds the stick, into a direction of length
// at most 1. OnPointerDown stores the finger's id and the stick's centre; Direction then looks
// that finger up in the InputSystem on each call and divides its offset from the centre by
// RadiusPixels. LateUpdate shows the same direction by moving the handle, and Release forgets the
// finger.
REGISTER_COMPONENT(Joystick);

namespace {

constexpr float kFallbackRadius = 50;  // pixels, when no background is set

Vec2 ClampLength(Vec2 v) {
  float length = glm::length(v);
  // Shorter vectors pass unchanged, which keeps partial tilts and avoids dividing by zero.
  return length > 1 ? v / length : v;
}

}  // namespace

void Joystick::ReadFields(FieldReader& f) {
  f("joystickType", joystickType)("handleRange", handleRange)("deadZone", deadZone);
  f("keyboardInput", keyboardInput)("background", background)("handle", handle);
}

void Joystick::Awake() {
  if (joystickType == JoystickType::Floating) ShowBackground(false);
}

float Joystick::RadiusPixels() const {
  RectTransform* bg = background.get();
  float radius = bg ? bg->screenRect().width * 0.5f : kFallbackRadius;
  // A background 200 pixels wide with handleRange 1 gives 100 pixels. The lower bound on
  // handleRange keeps the result above zero, since Direction divides by it.
  return radius > 0 ? radius * std::max(handleRange, 0.01f) : kFallbackRadius;
}

Vec2 Joystick::Direction() const {
  Vec2 raw{0, 0};
  if (fingerId_ >= 0) {
    InputSystem* input = InputSystem::Current();
    const Touch* touch = input ? input->FindTouch(fingerId_) : nullptr;
    if (touch) raw = ClampLength((touch->position - center_) / RadiusPixels());
  } else if (keyboardInput) {
    raw = ClampLength(Input::MoveKeys());
  }
  // The dead zone cuts off without rescaling: with deadZone 0.2, a length of 0.25 is returned as
  // 0.25.
  return glm::length(raw) > deadZone ? raw : Vec2{0, 0};
}

bool Joystick::IsHeld() const { return fingerId_ >= 0 || (keyboardInput && Input::MoveKeys() != Vec2{0, 0}); }

void Joystick::Release() {
  fingerId_ = -1;
  if (joystickType == JoystickType::Floating) ShowBackground(false);
  if (RectTransform* h = handle.get()) h->anchoredPosition = {0, 0};
}

void Joystick::OnPointerDown(const PointerEventData& e) {
  fingerId_ = e.pointerId;
  RectTransform* bg = background.get();
  if (joystickType == JoystickType::Floating && bg) {
    // Moves the background under the finger.
    bg->anchoredPosition += (e.position - bg->screenRect().center()) / bg->canvasScale();
    ShowBackground(true);
  }
  // Taken after a floating background has been moved, so the offset is measured from its new
  // place.
  center_ = bg ? bg->screenRect().center() : e.position;
}

void Joystick::OnPointerUp(const PointerEventData& e) {
  if (e.pointerId == fingerId_) Release();
}

void Joystick::LateUpdate() {
  RectTransform* h = handle.get();
  if (!h) return;
  // Direction is a fraction of the radius, so it is scaled to pixels and then to canvas units.
  h->anchoredPosition = Direction() * RadiusPixels() / h->canvasScale();
}

void Joystick::ShowBackground(bool shown) {
  if (RectTransform* bg = background.get()) bg->gameObject()->SetActive(shown);
}

}  // namespace engine
