// Camera: a perspective view from its object's pose (+z forward), and rays from screen points.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Behaviour {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.1f;
  float farClipPlane = 1000;
  Color backgroundColor{0.45f, 0.6f, 0.8f, 1};
  int depth = 0;  // among enabled cameras the highest depth is the one on the screen

  // The enabled camera on an object tagged "MainCamera" (the first one found).
  static Camera* main();
  // The camera whose picture is on the screen: every camera fills the screen and clears it, so
  // the enabled one of highest depth (the last found among equals) is the one seen.
  static Camera* Topmost();

  void ReadFields(FieldReader& f) override;

  float aspect() const;
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;
  // A ray from the camera through a screen point (pixels, origin bottom-left).
  Ray ScreenPointToRay(Vec2 screenPoint) const;
  Ray ViewportPointToRay(Vec2 viewportPoint) const;
  // World point to screen pixels (z: distance in front of the camera).
  Vec3 WorldToScreenPoint(Vec3 world) const;
};

}  // namespace engine
