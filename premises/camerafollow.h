// Camerafollow: the view that follows the player's eyes, turned by the look input and kept clear
// of walls by the obstruction cast. At distance 0 it is a first-person view.
#pragma once
#include "engine/character/camera_obstruction.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class Camerafollow : public engine::Behaviour {
 public:
  float FollowingSharpness = 10000;
  float DefaultDistance = 6;
  float MinDistance = 0;
  float MaxDistance = 10;
  float DistanceMovementSpeed = 5;
  float DistanceMovementSharpness = 10;
  float DefaultVerticalAngle = 20;
  float MinVerticalAngle = -90;
  float MaxVerticalAngle = 90;
  float RotationSpeed = 1;
  float RotationSharpness = 10000;
  engine::Vec2 FollowPointFraming{0, 0};
  bool InvertX = false;
  bool InvertY = false;
  engine::CameraObstruction obstruction;

  void ReadFields(engine::FieldReader& f) override;
  void SetFollowTransform(engine::Transform* target);
  void UpdateWithInput(float deltaTime, float zoomInput, engine::Vec3 rotationInput);

  float targetVerticalAngle() const { return targetVerticalAngle_; }

 private:
  static float Blend(float sharpness, float deltaTime);

  engine::Ref<engine::GameObject> followTarget_;
  engine::Vec3 followPosition_{0, 0, 0};
  engine::Vec3 planarDirection_{0, 0, 1};
  float targetVerticalAngle_ = 0;
  float targetDistance_ = 0;
};

}  // namespace game
