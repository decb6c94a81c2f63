// Drag-to-look of a seated view: the first finger turns the view within its yaw and pitch limits.
#include "bank/bank_reception_camera_rotate.h"

#include <algorithm>

#include "bank/bank_reception_camera.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"

namespace game {

// Turns a seated view as a finger drags. Update follows the first touch through its phases and
// passes each move to Drag, which adds the pixel delta to a clamped yaw offset and pitch, then
// writes the rotation. lastTouchPos and isTouching carry the drag between frames, so a move counts
// only after its press was seen here.
REGISTER_COMPONENT(BankReceptionCameraRotate);

void BankReceptionCameraRotate::ReadFields(engine::FieldReader& f) {
  f("rotationSpeed", rotationSpeed)("initialYRotation", initialYRotation)("leftLimit", leftLimit)("rightLimit", rightLimit);
  f("maxDownAngle", maxDownAngle)("verticalSensitivity", verticalSensitivity)("currentXRotation", currentXRotation);
}

void BankReceptionCameraRotate::Start() { transform()->SetEulerAngles({0, initialYRotation, 0}); }

void BankReceptionCameraRotate::Update() {
  // The counter camera's glide owns the pose while it runs.
  if (auto* glide = gameObject()->GetComponent<BankReceptionCamera>(); glide && glide->startTransition) {
    // A finger held through the glide must lift and press again before it turns the view.
    // Otherwise the first move afterwards would jump by the whole distance covered since
    // lastTouchPos.
    isTouching = false;
    return;
  }
  if (engine::Input::touchCount() < 1) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      isTouching = true;
      lastTouchPos = touch.position;
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
      isTouching = false;
      break;
    case engine::TouchPhase::Moved:
      if (isTouching) Drag(touch.position);
      break;
    case engine::TouchPhase::Stationary:
      break;
  }
}

void BankReceptionCameraRotate::Drag(engine::Vec2 point) {
  const engine::Vec2 delta = point - lastTouchPos;
  lastTouchPos = point;
  // Yaw is an offset from initialYRotation, and leftLimit is given as a positive size. At the
  // defaults the offset runs from -30 to 90, so the view's yaw runs from 30 to 150, and a drag of
  // 50 pixels adds 50 * 0.2 = 10 degrees.
  currentYRotationOffset = std::clamp(currentYRotationOffset + delta.x * rotationSpeed, -leftLimit, rightLimit);
  currentXRotation = std::clamp(currentXRotation - delta.y * verticalSensitivity, 0.0f, maxDownAngle);
  // The rotation is rebuilt from the stored angles, so a pose set by anything else is replaced at
  // the next drag step.
  transform()->SetEulerAngles({currentXRotation, initialYRotation + currentYRotationOffset, 0});
}

}  // namespace game
