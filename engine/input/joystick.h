// Joystick: the on-screen movement stick; a finger drags its handle, the move keys stand in on a desktop.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class RectTransform;

class Joystick : public Behaviour, public PointerDownHandler, public PointerUpHandler {
 public:
  enum class JoystickType { Fixed = 0, Floating = 1 };

  JoystickType joystickType = JoystickType::Floating;
  float handleRange = 1;  // the handle's travel in background radii
  float deadZone = 0;     // inputs shorter than this read as zero
  bool keyboardInput = true;
  Ref<RectTransform> background;  // its half width is the stick's radius
  Ref<RectTransform> handle;

  void ReadFields(FieldReader& f) override;
  void Awake() override;
  void LateUpdate() override;

  // The stick's input: length at most 1, x right, y up (forward).
  Vec2 Direction() const;
  float Horizontal() const { return Direction().x; }
  float Vertical() const { return Direction().y; }
  // A finger holds it, or a move key is down.
  bool IsHeld() const;
  // As if the finger lifted; the handle returns to the centre.
  void Release();

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

 private:
  float RadiusPixels() const;
  void ShowBackground(bool shown);
  int fingerId_ = -1;
  Vec2 center_{0, 0};  // screen pixels
};

}  // namespace engine
