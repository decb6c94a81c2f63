// CameraObstruction: keeps a follow camera in front of whatever stands between it and its target.
//
// Each frame a sphere is cast from the follow point back toward the camera; the nearest hit
// (other than ignored colliders and triggers) pulls the camera in, otherwise it eases back out
// to the distance it wants.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace engine {

class CameraObstruction {
 public:
  float ObstructionCheckRadius = 0.2f;
  uint32_t ObstructionLayers = Layers::kAll;
  int MaxObstructions = 32;
  float ObstructionSharpness = 10000;
  std::vector<Ref<Collider>> IgnoredColliders;

  // The camera's distance behind `followPoint` along `backward` this frame.
  float Update(Vec3 followPoint, Vec3 backward, float targetDistance, float distanceSharpness, float deltaTime);
  float currentDistance() const { return currentDistance_; }
  bool distanceIsObstructed() const { return obstructed_; }

 private:
  float currentDistance_ = 0;
  bool obstructed_ = false;
};

}  // namespace engine
