// Physics: scene queries (rays, sphere casts, overlaps) and world settings.
//
// The physics world installs itself into the running engine when the first collider or body is
// enabled; Physics::EnsureInstalled does it explicitly. Queries without a world find nothing.
// Every ray and sphere cast skips layer 2 ("Ignore Raycast") whatever its mask says. Queries hit
// triggers while `queriesHitTriggers` is set (the default), as the platform does.
#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/physics/collision.h"

namespace engine {

class Engine;
class PhysicsWorld;

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static inline bool queriesHitTriggers = true;

  static PhysicsWorld& EnsureInstalled(Engine& engine);
  static Vec3 gravity();
  static void SetGravity(Vec3 g);
  // Brings the world up to date with transforms moved since the last step (queries do it too).
  static void SyncTransforms();

  // Nearest hit along the ray within maxDistance.
  static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      uint32_t layerMask = Layers::kAll);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      uint32_t layerMask = Layers::kAll);
  static bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                         uint32_t layerMask = Layers::kAll);
  // Every collider the sphere meets along the way, nearest first.
  static std::vector<RaycastHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance = kInfinity,
                                               uint32_t layerMask = Layers::kAll);
  static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t layerMask = Layers::kAll);
  static std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation = Quat(1, 0, 0, 0),
                                           uint32_t layerMask = Layers::kAll);
  // True when a capsule between the two sphere centres overlaps any collider.
  static bool CheckCapsule(Vec3 start, Vec3 end, float radius, uint32_t layerMask = Layers::kAll);
};

}  // namespace engine
