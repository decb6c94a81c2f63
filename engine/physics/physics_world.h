// PhysicsWorld: the Bullet world behind colliders and bodies, stepped at the engine's fixed step.
//
// Every collider has one Bullet object for queries and contact events: static scenery is a
// static object, a collider that moves with a body is a kinematic proxy that follows it. Each
// body's solid colliders also form the compound shape its Bullet rigid body is solved with.
// Each step: read what changed (the transforms that moved, the colliders whose fields were
// written, every body's fields), step Bullet, write poses back, report contacts.
#pragma once
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/slot_list.h"

class btCollisionShape;
class btConvexShape;
class btTransform;

namespace engine {

class Collider;
class Rigidbody;
struct ColliderBinding;

// Which colliders a query may report.
struct QueryFilter {
  uint32_t layerMask = 0xFFFFFFFFu;
  bool skipIgnoreRaycastLayer = true;
  bool hitTriggers = true;
  std::function<bool(const Collider&)> accept;  // optional extra test
  bool Accepts(const Collider& c) const;
};

// One overlap found by Overlaps: the other collider and how to push out of it.
struct Penetration {
  Collider* collider = nullptr;
  Vec3 normal{0, 1, 0};  // away from the other collider
  float depth = 0;       // > 0 while overlapping
};

struct SweepHit : RaycastHit {
  float fraction = 0;  // of the way from start to end
};

class PhysicsWorld final : public Subsystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The running engine's world, or nullptr when none was installed.
  static PhysicsWorld* Instance() { return instance_; }

  void FixedStep(float dt) override;
  void OnObjectDestroyed(GameObject& object) override;

  Vec3 gravity() const { return gravity_; }
  void SetGravity(Vec3 g);
  // Reads transforms and fields into Bullet. Queries do it once per frame and after a collider
  // or body was added; a transform moved later in the same frame is seen at the next step.
  void SyncTransforms();
  void SyncIfStale();

  bool RayTest(Vec3 from, Vec3 to, const QueryFilter& filter, RaycastHit& hit);
  // Hits of a convex shape swept between two poses, nearest first (just the nearest unless `all`).
  std::vector<SweepHit> Sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                              const QueryFilter& filter, bool all);
  // Colliders a shape at `pose` overlaps (touching within `margin` counts).
  std::vector<Penetration> Overlaps(const btCollisionShape& shape, const btTransform& pose, const QueryFilter& filter,
                                    float margin = 0);

  // Lifecycle hooks of the components.
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void AddBody(Rigidbody* b);
  void RemoveBody(Rigidbody* b);
  // The collider's fields changed: it is rebuilt at the next sync.
  void QueueCollider(Collider& c);
  size_t colliderCount() const { return colliders_.size(); }
  // Grows whenever a collider's object is placed elsewhere, rebuilt or removed, a collider or body
  // joins or leaves, or a parent changes: an unchanged value means every query answers as before.
  uint64_t QueryVersion() const { return placements_ + StructureVersion(); }
  // Colliders and bodies synced so far, counted at every sync: what benchmarks watch for a scene
  // that does not move yet costs its sync.
  uint64_t syncedCount() const { return synced_; }
  size_t bodyCount() const { return bodies_.size(); }
  // Dynamic bodies, and those of them Bullet keeps awake (each costs the step its integration and
  // contacts): what benchmarks watch for bodies that should have come to rest.
  struct BodyCounts {
    size_t dynamic = 0;
    size_t awake = 0;
  };
  BodyCounts CountBodies();

 private:
  struct Bullet;
  class Dispatcher;
  void SyncCollider(Collider& c);
  // Queues the registered colliders on `t`'s object and below it, and marks the bodies there stale.
  void QueueSubtree(const Transform& t);
  // The registered colliders and bodies on `t`'s object and below it, in tree order.
  struct Subtree {
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
  };
  void CollectSubtree(const Transform& t, Subtree& out) const;
  // The queued colliders in registration order, the queue emptied.
  std::vector<Collider*> TakeQueue();
  void RebuildCollider(Collider& c);
  void ReleaseCollider(Collider& c);
  // Whether the body's fields, transform or colliders changed since its last sync.
  bool NeedsSync(const Rigidbody& b) const;
  void SyncBody(Rigidbody& b);
  void RebuildCompound(Rigidbody& b);
  void ApplyBodyFields(Rigidbody& b);
  // Whether it wrote: a body left asleep is not.
  bool WriteBackBody(Rigidbody& b);
  void PlaceProxy(Collider& c);
  // Places the objects of `synced` and the colliders of those of `posed` whose Bullet pose moved.
  void PlaceProxies(std::vector<Collider*> synced, const std::vector<Rigidbody*>& posed);
  // The registered colliders on the body's object and below it: the only ones it can carry.
  std::vector<Collider*> CollidersUnder(Rigidbody& b) const;
  const std::vector<Collider*>& CarriedBy(Rigidbody& b);
  // The body a registered collider moves with, cached until colliders, bodies or parents change.
  Rigidbody* AttachedBody(Collider& c);
  // attachedRigidbody(), cached by the collider's world while it is registered.
  static Rigidbody* BodyOf(Collider& c);
  // Grows whenever a collider or body joins or leaves, or any object changes parent.
  uint64_t StructureVersion() const { return membership_ + Transform::HierarchyVersion(); }
  // Whether Bullet needs the contacts of two collider objects: someone must solve or report them.
  bool PairMatters(const Collider& a, const Collider& b) const;
  // The collider's object moved or was rebuilt since the last step, or it rides an awake body.
  bool Moving(const ColliderBinding& c) const;
  void RestKinematicBodies();
  static void ContactPoints(const ContactTracker::Touch& t, std::vector<ContactPoint>& out);
  void ReportContacts();

  static PhysicsWorld* instance_;
  std::unique_ptr<Bullet> bt_;
  std::unique_ptr<ContactTracker> contacts_;
  SlotList<Collider, &Collider::worldSlot_> colliders_;  // registration order
  SlotList<Rigidbody, &Rigidbody::worldSlot_> bodies_;
  Vec3 gravity_{0, -9.81f, 0};
  std::vector<float> scratchKey_;
  std::vector<ContactTracker::Touch> touching_;  // the last step's, kept for its storage
  std::vector<Collider*> queue_;  // to sync at the next sync
  // What lies under each moved transform, kept while no collider or body joins or leaves and no
  // parent changes: a walking visitor's tree is walked once, not on every sync.
  std::unordered_map<const Transform*, Subtree> subtrees_;
  uint64_t subtreesVersion_ = 0;
  bool journaling_ = false;       // reads the transforms' move journal (else syncs every collider)
  uint64_t membership_ = 1;
  uint64_t placements_ = 0;
  uint64_t synced_ = 0;
  int64_t syncedFrame_ = -1;
  uint64_t steps_ = 0;  // steps taken
  bool changed_ = false;
};

}  // namespace engine
