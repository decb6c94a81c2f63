// BankReceptionCameraRotate: drag-to-look for a seated view, held within fixed yaw and pitch limits.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace game {

class BankReceptionCameraRotate : public engine::Behaviour {
 public:
  float rotationSpeed = 0.2f;
  float initialYRotation = 60;
  float leftLimit = 30;
  float rightLimit = 90;
  float maxDownAngle = 20;
  float verticalSensitivity = 0.2f;
  float currentYRotationOffset = 0;
  float currentXRotation = 0;
  engine::Vec2 lastTouchPos{0, 0};
  bool isTouching = false;

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void Update() override;

  // One drag step of the first touch (pixels); applies the clamps and the view's rotation.
  void Drag(engine::Vec2 point);
};

}  // namespace game
