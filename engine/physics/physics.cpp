// The static query functions over the running engine's physics world.
#include "engine/physics/physics.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics_detail::ToBt;

namespace {

// Stands in for an unlimited distance, because the end point of a cast has to be finite.
constexpr float kMaxQueryDistance = 1e4f;

// Infinity and NaN become the limit above and negatives become 0; a finite distance beyond the
// limit is kept, so 20000 stays 20000.
float QueryDistance(float maxDistance) {
  return std::isfinite(maxDistance) ? std::max(0.0f, maxDistance) : kMaxQueryDistance;
}

// Reads queriesHitTriggers at each call, so a change applies from the next query on.
QueryFilter CastFilter(uint32_t layerMask) {
  QueryFilter f;
  f.layerMask = layerMask;
  f.hitTriggers = Physics::queriesHitTriggers;
  return f;
}

// Differs from a cast only in that layer 2 can be found when the mask includes it.
QueryFilter OverlapFilter(uint32_t layerMask) {
  QueryFilter f = CastFilter(layerMask);
  f.skipIgnoreRaycastLayer = false;
  return f;
}

// The world keeps one entry per collider, its deepest contact, so there are no repeats here. The
// order is the one Bullet reported, not nearness.
std::vector<Collider*> CollidersOf(const std::vector<Penetration>& found) {
  std::vector<Collider*> out;
  out.reserve(found.size());
  for (const auto& p : found) out.push_back(p.collider);
  return out;
}

// A sphere cast's hits; the start pose has no rotation.
std::vector<SweepHit> SweepSphere(Vec3 origin, float radius, Vec3 direction, float maxDistance, uint32_t mask,
                                  bool all) {
  PhysicsWorld* world = PhysicsWorld::Instance();
  const float length = glm::length(direction);
  // A zero direction has to be refused before the division below.
  if (!world || length <= 0 || radius <= 0) return {};
  const Vec3 end = origin + direction / length * QueryDistance(maxDistance);
  btSphereShape sphere(radius);
  return world->Sweep(sphere, ToBt(origin, Quat(1, 0, 0, 0)), ToBt(end, Quat(1, 0, 0, 0)), CastFilter(mask), all);
}

}  // namespace

// Looks for an existing world first, so repeated calls do not add a second one.
PhysicsWorld& Physics::EnsureInstalled(Engine& engine) {
  if (auto* world = engine.GetSubsystem<PhysicsWorld>()) return *world;
  return *static_cast<PhysicsWorld*>(engine.AddSubsystem(std::make_unique<PhysicsWorld>()));
}

// Without a world this answers a default and, unlike SetGravity, does not install one.
Vec3 Physics::gravity() {
  PhysicsWorld* world = PhysicsWorld::Instance();
  return world ? world->gravity() : Vec3(0, -9.81f, 0);
}

// Installs the world if needed, so that the value has somewhere to be kept.
void Physics::SetGravity(Vec3 g) { EnsureInstalled(Engine::Get()).SetGravity(g); }

void Physics::SyncTransforms() {
  if (PhysicsWorld* world = PhysicsWorld::Instance()) world->SyncTransforms();
}

// On a miss `hit` is left as the caller passed it, so read it only after a true result.
bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
  PhysicsWorld* world = PhysicsWorld::Instance();
  const float length = glm::length(direction);
  if (!world || length <= 0) return false;
  // The direction need not be unit length: (0, 0, 5) with maxDistance 10 is divided by 5 and ends
  // 10 units away, not 50.
  const Vec3 end = origin + direction / length * QueryDistance(maxDistance);
  return world->RayTest(origin, end, CastFilter(layerMask), hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                         uint32_t layerMask) {
  auto hits = SweepSphere(origin, radius, direction, maxDistance, layerMask, false);
  if (hits.empty()) return false;
  // The front hit is the nearest, as the world sorts hits by their fraction of the path.
  hit = hits.front();
  return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                               uint32_t layerMask) {
  auto hits = SweepSphere(origin, radius, direction, maxDistance, layerMask, true);
  // Copies the hits as plain RaycastHits in the same order, nearest first.
  return {hits.begin(), hits.end()};
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, uint32_t layerMask) {
  PhysicsWorld* world = PhysicsWorld::Instance();
  if (!world || radius <= 0) return {};
  btSphereShape sphere(radius);
  return CollidersOf(world->Overlaps(sphere, ToBt(center, Quat(1, 0, 0, 0)), OverlapFilter(layerMask)));
}

std::vector<Collider*> Physics::OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation, uint32_t layerMask) {
  PhysicsWorld* world = PhysicsWorld::Instance();
  if (!world) return {};
  // Each half extent is raised to at least 1e-4, so a flat or negative one still makes a thin box:
  // (0.5, 0, 0.5) becomes (0.5, 0.0001, 0.5).
  btBoxShape box(ToBt(glm::max(halfExtents, Vec3(1e-4f))));
  return CollidersOf(world->Overlaps(box, ToBt(center, orientation), OverlapFilter(layerMask)));
}

bool Physics::CheckCapsule(Vec3 start, Vec3 end, float radius, uint32_t layerMask) {
  PhysicsWorld* world = PhysicsWorld::Instance();
  if (!world || radius <= 0) return false;
  const Vec3 axis = end - start;
  const float length = glm::length(axis);
  // Bullet's capsule stands along its local Y axis, so it is turned from up onto the segment.
  // Nearly equal end points give no direction to divide out, and the shape is then practically a
  // sphere that needs no rotation.
  const Quat rotation = length > 1e-6f ? glm::rotation(kUp, axis / length) : Quat(1, 0, 0, 0);
  // Bullet's height is the distance between the sphere centres, without the caps: from (0, 0, 0)
  // to (0, 2, 0) with radius 0.5 the height is 2, the whole capsule is 3 tall and its centre is
  // (0, 1, 0).
  btCapsuleShape capsule(radius, length);
  return !world->Overlaps(capsule, ToBt((start + end) * 0.5f, rotation), OverlapFilter(layerMask)).empty();
}

}  // namespace engine
