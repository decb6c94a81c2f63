// The Bullet objects behind a collider and a body; private to the physics world.
#pragma once
#include <BulletDynamics/btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;

struct ColliderBinding {
  explicit ColliderBinding(PhysicsWorld* w) : world(w) {}
  PhysicsWorld* world;  // the one it is registered with
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
  Rigidbody* body = nullptr;
  bool trigger = false;
  std::vector<float> key;
  btTransform local = btTransform::getIdentity();  // pose relative to the body
  bool queued = false;  // waits in the world's queue for the next sync
  // The step before which the Bullet object was last built or moved: contacts of a pair in which
  // neither side moved nor is an awake body are as Bullet last computed them.
  uint64_t movedBefore = 0;
  // attachedRigidbody() as of `attachedVersion` of the world's structure.
  Rigidbody* attached = nullptr;
  uint64_t attachedVersion = 0;
};

struct BodyBinding {
  struct Member {
    Collider* collider;
    btCollisionShape* shape;
    btTransform local;
  };
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btSphereShape> placeholder;  // the shape of a body without solid colliders, once it has none
  std::unique_ptr<btRigidBody> body;
  std::vector<Member> members;
  // The registered colliders under the body as of `carriedVersion` of the world's structure.
  std::vector<Collider*> carried;
  uint64_t carriedVersion = 0;
  bool kinematic = false;
  bool dynamic = false;  // as its carried colliders were last synced
  float mass = 0;
  // Something the body is built from may have changed since its last sync: its transform or one
  // of its colliders. Its own fields are compared with `applied` instead.
  bool stale = true;
  uint64_t syncedVersion = 0;  // the world's structure at its last sync
  uint64_t syncedBefore = 0;   // the step before which it was last synced
  struct Fields {
    bool isKinematic = false, useGravity = false;
    float mass = 0, drag = 0, angularDrag = 0;
    bool operator==(const Fields&) const = default;
  } applied;
  // Written back once after Bullet put it to sleep, so it reads still; then left alone.
  bool restWritten = false;
  // The Bullet pose its colliders' objects were last placed for.
  btTransform placed = btTransform::getIdentity();
  bool everPlaced = false;
  Vec3 writtenPosition{0}, writtenVelocity{0}, writtenAngular{0};
  Quat writtenRotation{1, 0, 0, 0};
};

}  // namespace engine
