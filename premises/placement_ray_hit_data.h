// PlacementRayHitData: where one placement ray met a surface, and which collider it was.
#pragma once
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace game {

struct PlacementRayHitData {
  engine::Vec3 hitPoint{0, 0, 0};
  engine::Ref<engine::Collider> hitCollider;
};

}  // namespace game
