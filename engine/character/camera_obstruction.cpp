// The follow camera's obstruction sphere cast.
#include "engine/character/camera_obstruction.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/physics_world.h"

namespace engine {

// Finds the nearest obstruction with a sphere sweep, then eases the stored distance toward it, or
// toward targetDistance when the way is free. `backward` need not be unit length; a zero vector
// skips the sweep.
float CameraObstruction::Update(Vec3 followPoint, Vec3 backward, float targetDistance, float distanceSharpness,
                                float deltaTime) {
  float closest = std::numeric_limits<float>::infinity();
  PhysicsWorld* world = PhysicsWorld::Instance();
  const float length = glm::length(backward);
  if (world && length > 0 && targetDistance > 0) {
    QueryFilter filter;
    filter.layerMask = ObstructionLayers;
    filter.hitTriggers = false;
    filter.accept = [this](const Collider& c) {
      return std::none_of(IgnoredColliders.begin(), IgnoredColliders.end(),
                          [&](const Ref<Collider>& r) { return r.get() == &c; });
    };
    // The minimum keeps the sphere from degenerating when the radius is 0 or negative.
    btSphereShape sphere(std::max(ObstructionCheckRadius, 1e-3f));
    btTransform from = btTransform::getIdentity(), to = btTransform::getIdentity();
    from.setOrigin(btVector3(followPoint.x, followPoint.y, followPoint.z));
    const Vec3 end = followPoint + backward / length * targetDistance;
    to.setOrigin(btVector3(end.x, end.y, end.z));
    auto hits = world->Sweep(sphere, from, to, filter, true);
    // A limit of 0 or less discards every hit, which turns obstruction off.
    if (static_cast<int>(hits.size()) > MaxObstructions) hits.resize(static_cast<size_t>(std::max(MaxObstructions, 0)));
    // Hits at distance 0 are skipped, so something touching the sphere at its start does not pull
    // the camera onto the follow point.
    for (const SweepHit& h : hits)
      if (h.distance > 0) closest = std::min(closest, h.distance);
  }
  obstructed_ = std::isfinite(closest);
  const float goal = obstructed_ ? closest : targetDistance;
  const float sharpness = obstructed_ ? ObstructionSharpness : distanceSharpness;
  // At sharpness 10 and a 0.1 s step this covers 1 - e^-1, about 63% of the gap; the default
  // ObstructionSharpness closes it practically at once.
  currentDistance_ += (goal - currentDistance_) * (1 - std::exp(-sharpness * deltaTime));
  return currentDistance_;
}

}  // namespace engine
