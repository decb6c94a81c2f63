// The Bullet world: bindings of colliders and bodies, the fixed step, queries and contact reports.
#include "engine/physics/physics_world.h"

#include <BulletDynamics/btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/indexed_pair_cache.h"
#include "engine/physics/physics_bindings.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using physics_detail::ToBt;
using physics_detail::ToGlm;

namespace {

// Bullet collision groups: solved bodies, and the collider objects that queries and contact
// reports use, by what their contacts can matter to. Only pairs in which someone solves or
// reports the contact meet in the broadphase: scenery and furniture resting on kinematic bodies
// never pair among themselves, so they cost nothing per step however many there are.
enum Group : int {
  kStaticGroup = 1,         // solid scenery without a body
  kBodyGroup = 2,           // the rigid bodies Bullet solves
  kStaticTriggerGroup = 4,  // a trigger without a body
  kRestingGroup = 8,        // a solid collider on a kinematic body
  kActiveGroup = 16,        // on a dynamic body, or a trigger on any body
};
constexpr int kColliderGroups = kStaticGroup | kStaticTriggerGroup | kRestingGroup | kActiveGroup;

// The group of a collider object and the groups it pairs with (the pairs PairMatters can pass).
std::pair<int, int> ColliderGroup(bool onBody, bool dynamic, bool trigger) {
  if (!onBody) return trigger ? std::pair(kStaticTriggerGroup, kRestingGroup | kActiveGroup)
                              : std::pair(kStaticGroup, kBodyGroup | kActiveGroup);
  if (!dynamic && !trigger) return {kRestingGroup, kStaticTriggerGroup | kActiveGroup};
  return {kActiveGroup, kColliderGroups};
}
constexpr int kColliderTag = 1;       // btCollisionObject user index of collider objects
constexpr float kTouchSlop = 0.005f;  // contact points this close count as touching

Collider* ColliderOf(const btCollisionObject* o) {
  return o && o->getUserIndex() == kColliderTag ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}

btTransform ObjectPose(const Transform& t) { return ToBt(t.position(), t.rotation()); }

btTransform ColliderPose(const Collider& c) {
  const Transform& t = *c.transform();
  const Quat r = t.rotation();
  return ToBt(t.position() + r * (c.LocalCenter() * t.lossyScale()), r);
}

bool Touches(const btManifoldPoint& pt) { return pt.getDistance() <= kTouchSlop; }

bool Near(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
         std::abs(a.getRotation().dot(b.getRotation())) > 1 - 1e-7f;
}

bool IsDynamic(const Rigidbody* b) { return b && !b->isKinematic; }

// What a body's sync reads from its fields, besides the velocities it writes back.
BodyBinding::Fields FieldsOf(const Rigidbody& b) { return {b.isKinematic, b.useGravity, b.mass, b.drag, b.angularDrag}; }

// Whether the broadphase bounds of two objects in the world overlap.
bool BoundsMeet(const btCollisionObject& a, const btCollisionObject& b) {
  const btBroadphaseProxy* x = a.getBroadphaseHandle();
  const btBroadphaseProxy* y = b.getBroadphaseHandle();
  return x && y && TestAabbAgainstAabb2(x->m_aabbMin, x->m_aabbMax, y->m_aabbMin, y->m_aabbMax);
}

}  // namespace

// Contacts between two collider objects matter when someone solves or reports them; a kinematic
// body's compound only pushes dynamic bodies, so it needs nothing static or kinematic.
class PhysicsWorld::Dispatcher final : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* config, const PhysicsWorld& world) : btCollisionDispatcher(config), world_(world) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    const Collider* ca = ColliderOf(a);
    const Collider* cb = ColliderOf(b);
    if (ca && cb) return world_.PairMatters(*ca, *cb);
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }

 private:
  const PhysicsWorld& world_;
};

// Resting furniture on kinematic bodies touches the floor and its neighbours every step: only a
// trigger or a dynamic body makes such a contact worth computing, and only while one side moves:
// a sleeping chair on the floor keeps the contacts it had. Bindings are synced before the step,
// so their bodies are the attached ones.
bool PhysicsWorld::PairMatters(const Collider& a, const Collider& b) const {
  const ColliderBinding* x = a.binding_.get();
  const ColliderBinding* y = b.binding_.get();
  if (!x || !y) return false;
  if ((!x->body && !y->body) || x->body == y->body) return false;
  if (!(x->trigger || y->trigger || IsDynamic(x->body) || IsDynamic(y->body))) return false;
  return Moving(*x) || Moving(*y);
}

bool PhysicsWorld::Moving(const ColliderBinding& c) const {
  if (c.movedBefore > steps_) return true;
  const BodyBinding* body = IsDynamic(c.body) ? c.body->binding_.get() : nullptr;
  return body && body->body && body->body->isActive();
}

bool QueryFilter::Accepts(const Collider& c) const {
  const int layer = c.gameObject()->layer;
  if (skipIgnoreRaycastLayer && layer == Layers::kIgnoreRaycast) return false;
  if (!(layerMask & Layers::Bit(layer))) return false;
  if (!hitTriggers && c.isTrigger) return false;
  return !accept || accept(c);
}

namespace {

// Bullet's default pools hold 4096 contact manifolds and collision algorithms up front (about
// 4 MB); a scene here keeps far fewer at once, and past the pool Bullet allocates the rest.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

}  // namespace

struct PhysicsWorld::Bullet {
  explicit Bullet(const PhysicsWorld& owner) : config(SmallPools()), dispatcher(&config, owner) {}
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher;
  IndexedPairCache pairs;
  btDbvtBroadphase broadphase{&pairs};
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

PhysicsWorld* PhysicsWorld::instance_ = nullptr;

PhysicsWorld::PhysicsWorld() : bt_(std::make_unique<Bullet>(*this)), contacts_(std::make_unique<ContactTracker>(&BodyOf, &ContactPoints)) {
  bt_->world.setGravity(ToBt(gravity_));
  bt_->world.setForceUpdateAllAabbs(false);
  if (!instance_) {
    instance_ = this;
    journaling_ = true;
    Transform::OpenMoveJournal();
  }
}

PhysicsWorld::~PhysicsWorld() {
  colliders_.ForEach([&](Collider& c) { ReleaseCollider(c); });
  bodies_.ForEach([&](Rigidbody& b) {
    if (b.binding_ && b.binding_->body) bt_->world.removeRigidBody(b.binding_->body.get());
  });
  bodies_.ForEach([](Rigidbody& b) { b.binding_.reset(); });
  if (instance_ == this) instance_ = nullptr;
  if (journaling_) Transform::CloseMoveJournal();
}

void PhysicsWorld::SetGravity(Vec3 g) {
  gravity_ = g;
  bt_->world.setGravity(ToBt(g));
  bodies_.ForEach([&](Rigidbody& b) {
    if (b.binding_ && b.binding_->body && b.useGravity) b.binding_->body->setGravity(ToBt(g));
  });
}

// ---- Colliders ----

void PhysicsWorld::AddCollider(Collider* c) {
  if (c->worldSlot_ >= 0) return;
  colliders_.Add(c);
  ++membership_;
  // Built at the next sync, once: its fields, and a body added next, often follow right after.
  changed_ = true;
  c->binding_ = std::make_unique<ColliderBinding>(this);
  QueueCollider(*c);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  if (!colliders_.Remove(c)) return;
  ++membership_;
  Rigidbody* body = c->binding_ ? c->binding_->body : nullptr;
  ReleaseCollider(*c);
  // The body's compound must not keep the freed shape.
  if (body) SyncBody(*body);
  contacts_->EndAll(c);
}

void PhysicsWorld::ReleaseCollider(Collider& c) {
  if (!c.binding_) return;
  if (c.binding_->queued) std::erase(queue_, &c);
  if (c.binding_->object) {
    bt_->world.removeCollisionObject(c.binding_->object.get());
    ++placements_;
  }
  c.binding_.reset();
}

Rigidbody* PhysicsWorld::BodyOf(Collider& c) {
  return c.binding_ && c.binding_->world ? c.binding_->world->AttachedBody(c) : c.attachedRigidbody();
}

Rigidbody* PhysicsWorld::AttachedBody(Collider& c) {
  ColliderBinding& bind = *c.binding_;
  const uint64_t version = StructureVersion();
  if (bind.attachedVersion != version) {
    bind.attached = c.attachedRigidbody();
    bind.attachedVersion = version;
  }
  return bind.attached;
}

void PhysicsWorld::QueueCollider(Collider& c) {
  if (!c.binding_ || c.binding_->queued || c.binding_->world != this) return;
  c.binding_->queued = true;
  queue_.push_back(&c);
}

void PhysicsWorld::QueueSubtree(const Transform& t) {
  if (subtreesVersion_ != StructureVersion()) {
    subtrees_.clear();
    subtreesVersion_ = StructureVersion();
  }
  auto [it, added] = subtrees_.try_emplace(&t);
  if (added) CollectSubtree(t, it->second);
  for (Collider* c : it->second.colliders) QueueCollider(*c);
  for (Rigidbody* b : it->second.bodies) b->binding_->stale = true;
}

// Only registered members are kept: leaving the world changes the structure version, so none of
// them can be gone while it stands.
void PhysicsWorld::CollectSubtree(const Transform& t, Subtree& out) const {
  for (const auto& component : t.gameObject()->components()) {
    if (auto* c = component->As<Collider>()) {
      if (c->binding_ && c->binding_->world == this) out.colliders.push_back(c);
    } else if (auto* b = component->As<Rigidbody>(); b && b->binding_) {
      out.bodies.push_back(b);
    }
  }
  for (const Transform* child : t.children()) CollectSubtree(*child, out);
}

std::vector<Collider*> PhysicsWorld::TakeQueue() {
  std::vector<Collider*> out;
  out.swap(queue_);
  for (Collider* c : out) c->binding_->queued = false;
  std::sort(out.begin(), out.end(), [](const Collider* x, const Collider* y) { return x->worldSlot_ < y->worldSlot_; });
  return out;
}

// Rebuilds the collider's Bullet object when its shape, body or trigger flag changed, and takes
// its pose relative to its body.
void PhysicsWorld::SyncCollider(Collider& c) {
  ColliderBinding& bind = *c.binding_;
  Rigidbody* body = AttachedBody(c);
  std::vector<float>& key = scratchKey_;
  key.clear();
  c.AppendShapeKey(key);
  const Vec3 scale = c.transform()->lossyScale();
  key.insert(key.end(), {scale.x, scale.y, scale.z, IsDynamic(body) ? 1.0f : 0.0f});
  if (body) bind.local = ObjectPose(*body->transform()).inverseTimes(ColliderPose(c));
  // The body it joins or leaves, and the one it stays on (its pose there may have changed).
  for (Rigidbody* b : {body, bind.body})
    if (b && b->binding_) b->binding_->stale = true;
  if (bind.object && body == bind.body && c.isTrigger == bind.trigger && key == bind.key) return;
  // A collider made solid (or a trigger) leaves its current contacts.
  if (bind.object && c.isTrigger != bind.trigger) contacts_->EndAll(&c);
  bind.key = key;
  bind.body = body;
  bind.trigger = c.isTrigger;
  RebuildCollider(c);
}

void PhysicsWorld::RebuildCollider(Collider& c) {
  ColliderBinding& bind = *c.binding_;
  if (bind.object) bt_->world.removeCollisionObject(bind.object.get());
  bind.shape = c.CreateShape(c.transform()->lossyScale(), IsDynamic(bind.body));
  bind.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *bind.object;
  o.setCollisionShape(bind.shape.get());
  o.setUserPointer(&c);
  o.setUserIndex(kColliderTag);
  const int flags = bind.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (bind.body)
    o.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  else
    o.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
  // Bullet never moves a collider object, so its step need not look at one: PlaceProxy moves it
  // and its bounds with its object or body.
  o.setActivationState(ISLAND_SLEEPING);
  o.setWorldTransform(ColliderPose(c));
  bind.movedBefore = steps_ + 1;
  ++placements_;
  const auto [group, mask] = ColliderGroup(bind.body != nullptr, IsDynamic(bind.body), bind.trigger);
  bt_->world.addCollisionObject(&o, group, mask);
}

void PhysicsWorld::PlaceProxy(Collider& c) {
  if (!c.binding_ || !c.binding_->object) return;
  ColliderBinding& bind = *c.binding_;
  btTransform pose;
  if (bind.body && bind.body->binding_ && bind.body->binding_->body)
    pose = bind.body->binding_->body->getWorldTransform() * bind.local;
  else
    pose = ColliderPose(c);
  if (Near(pose, bind.object->getWorldTransform())) return;
  bind.object->setWorldTransform(pose);
  bind.movedBefore = steps_ + 1;
  ++placements_;
  bt_->world.updateSingleAabb(bind.object.get());
}

void PhysicsWorld::PlaceProxies(std::vector<Collider*> synced, const std::vector<Rigidbody*>& posed) {
  // A collider's object moves when it was synced or when its body's Bullet pose changed.
  const size_t ownCount = synced.size();  // already in slot order, without repeats
  for (Rigidbody* b : posed) {
    BodyBinding& bind = *b->binding_;
    if (!bind.body) continue;
    const btTransform& pose = bind.body->getWorldTransform();
    if (bind.everPlaced && pose == bind.placed) continue;
    bind.placed = pose;
    bind.everPlaced = true;
    for (Collider* c : CarriedBy(*b))
      if (c->binding_ && c->binding_->body == b) synced.push_back(c);
  }
  if (synced.size() > ownCount) {
    std::sort(synced.begin(), synced.end(),
              [](const Collider* x, const Collider* y) { return x->worldSlot_ < y->worldSlot_; });
    synced.erase(std::unique(synced.begin(), synced.end()), synced.end());
  }
  for (Collider* c : synced)
    if (c->worldSlot_ >= 0) PlaceProxy(*c);
}

const std::vector<Collider*>& PhysicsWorld::CarriedBy(Rigidbody& b) {
  BodyBinding& bind = *b.binding_;
  const uint64_t version = StructureVersion();
  if (bind.carriedVersion != version) {
    bind.carried = CollidersUnder(b);
    bind.carriedVersion = version;
  }
  return bind.carried;
}

std::vector<Collider*> PhysicsWorld::CollidersUnder(Rigidbody& b) const {
  std::vector<Collider*> out = b.gameObject()->GetComponentsInChildren<Collider>(true);
  std::erase_if(out, [](const Collider* c) { return c->worldSlot_ < 0; });
  std::sort(out.begin(), out.end(), [](const Collider* x, const Collider* y) { return x->worldSlot_ < y->worldSlot_; });
  return out;
}

// ---- Bodies ----

void PhysicsWorld::AddBody(Rigidbody* b) {
  if (b->worldSlot_ >= 0) return;
  bodies_.Add(b);
  ++membership_;
  changed_ = true;
  b->binding_ = std::make_unique<BodyBinding>();
  b->binding_->dynamic = IsDynamic(b);
  // Colliders below it now move with it; they and the body are built at the next sync.
  for (Collider* c : CollidersUnder(*b)) QueueCollider(*c);
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
  if (!bodies_.Remove(b)) return;
  ++membership_;
  if (b->binding_ && b->binding_->body) bt_->world.removeRigidBody(b->binding_->body.get());
  b->binding_.reset();
  // Its colliders become scenery, or join a body further up.
  for (Collider* c : CollidersUnder(*b)) SyncCollider(*c);
}

bool PhysicsWorld::NeedsSync(const Rigidbody& b) const {
  const BodyBinding& bind = *b.binding_;
  return bind.stale || !bind.body || bind.syncedVersion != StructureVersion() || !(bind.applied == FieldsOf(b)) ||
         b.velocity != bind.writtenVelocity || b.angularVelocity != bind.writtenAngular || b.pendingForce_ != Vec3(0);
}

void PhysicsWorld::SyncBody(Rigidbody& b) {
  BodyBinding& bind = *b.binding_;
  bind.stale = false;
  bind.syncedVersion = StructureVersion();
  bind.syncedBefore = steps_ + 1;
  const std::vector<Collider*>& carried = CarriedBy(b);
  auto member = [&b](const Collider* c) {
    const ColliderBinding* cb = c->binding_.get();
    return cb && cb->body == &b && !cb->trigger && cb->shape;
  };
  // Compared in place with the compound's members: this runs for every body at every sync.
  size_t n = 0;
  bool same = true;
  for (const Collider* c : carried) {
    if (!member(c)) continue;
    const ColliderBinding& cb = *c->binding_;
    if (n == bind.members.size() || bind.members[n].collider != c || bind.members[n].shape != cb.shape.get() ||
        !Near(bind.members[n].local, cb.local)) {
      same = false;
      break;
    }
    ++n;
  }
  same = same && n == bind.members.size();
  if (!same || !bind.body || bind.kinematic != b.isKinematic || bind.mass != b.mass) {
    bind.members.clear();
    for (Collider* c : carried)
      if (member(c)) bind.members.push_back({c, c->binding_->shape.get(), c->binding_->local});
    RebuildCompound(b);
  }
  ApplyBodyFields(b);
}

void PhysicsWorld::RebuildCompound(Rigidbody& b) {
  BodyBinding& bind = *b.binding_;
  const bool fresh = !bind.body;
  if (!fresh) bt_->world.removeRigidBody(bind.body.get());
  bind.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(bind.members.size()));
  for (const auto& m : bind.members) bind.compound->addChildShape(m.local, m.shape);
  if (bind.members.empty() && !bind.placeholder) bind.placeholder = std::make_unique<btSphereShape>(0.05f);
  btCollisionShape* shape =
      bind.members.empty() ? static_cast<btCollisionShape*>(bind.placeholder.get()) : bind.compound.get();
  bind.kinematic = b.isKinematic;
  bind.mass = b.mass;
  const float mass = b.isKinematic ? 0.0f : std::max(b.mass, 1e-3f);
  btVector3 inertia(0, 0, 0);
  if (mass > 0) shape->calculateLocalInertia(mass, inertia);
  if (fresh) {
    bind.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
    bind.body->setWorldTransform(ObjectPose(*b.transform()));
    bind.writtenPosition = b.transform()->position();
    bind.writtenRotation = b.transform()->rotation();
  } else {
    bind.body->setCollisionShape(shape);
    bind.body->setMassProps(mass, inertia);
    bind.body->updateInertiaTensor();
  }
  btRigidBody& body = *bind.body;
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  if (b.isKinematic)
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  else
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  body.forceActivationState(ACTIVE_TAG);
  // A body without solid colliders still moves, but touches nothing.
  const int mask = bind.members.empty() ? 0 : kStaticGroup | kBodyGroup;
  bt_->world.addRigidBody(&body, kBodyGroup, mask);
}

void PhysicsWorld::ApplyBodyFields(Rigidbody& b) {
  BodyBinding& bind = *b.binding_;
  btRigidBody& body = *bind.body;
  const Transform& t = *b.transform();
  const Vec3 position = t.position();
  const Quat rotation = t.rotation();
  bind.applied = FieldsOf(b);
  body.setGravity(b.useGravity && !b.isKinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
  body.setDamping(std::clamp(b.drag, 0.0f, 1.0f), std::clamp(b.angularDrag, 0.0f, 1.0f));
  if (b.isKinematic) {
    body.setWorldTransform(ToBt(position, rotation));
    body.setInterpolationWorldTransform(body.getWorldTransform());
    return;
  }
  bool wake = false;
  if (glm::length(position - bind.writtenPosition) > 1e-5f ||
      std::abs(glm::dot(rotation, bind.writtenRotation)) < 1 - 1e-6f) {
    body.setWorldTransform(ToBt(position, rotation));  // moved by code: teleport
    body.setInterpolationWorldTransform(body.getWorldTransform());
    bind.writtenPosition = position;
    bind.writtenRotation = rotation;
    wake = true;
  }
  if (b.velocity != bind.writtenVelocity) {
    body.setLinearVelocity(ToBt(b.velocity));
    wake = true;
  }
  if (b.angularVelocity != bind.writtenAngular) {
    body.setAngularVelocity(ToBt(b.angularVelocity));
    wake = true;
  }
  if (b.pendingForce_ != Vec3(0)) {
    body.applyCentralForce(ToBt(b.pendingForce_));
    b.pendingForce_ = Vec3(0);
    wake = true;
  }
  if (wake) body.activate(true);
}

bool PhysicsWorld::WriteBackBody(Rigidbody& b) {
  BodyBinding& bind = *b.binding_;
  if (b.isKinematic || !bind.body) return false;
  // A sleeping body stays where it was written until something wakes it.
  const bool asleep = bind.body->getActivationState() == ISLAND_SLEEPING;
  if (asleep && bind.restWritten) return false;
  bind.restWritten = asleep;
  const btTransform& pose = bind.body->getWorldTransform();
  b.transform()->SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
  bind.writtenPosition = b.transform()->position();
  bind.writtenRotation = b.transform()->rotation();
  b.velocity = bind.writtenVelocity = ToGlm(bind.body->getLinearVelocity());
  b.angularVelocity = bind.writtenAngular = ToGlm(bind.body->getAngularVelocity());
  return true;
}

PhysicsWorld::BodyCounts PhysicsWorld::CountBodies() {
  BodyCounts counts;
  bodies_.ForEach([&](Rigidbody& b) {
    if (!IsDynamic(&b) || !b.binding_ || !b.binding_->body) return;
    ++counts.dynamic;
    counts.awake += b.binding_->body->isActive();
  });
  return counts;
}

// ---- Stepping ----

void PhysicsWorld::SyncTransforms() {
  syncedFrame_ = Engine::Current() ? Engine::Current()->time().frameCount() : -1;
  changed_ = false;
  // What moved since the last sync: a moved transform stands for every collider below it.
  if (journaling_)
    for (Transform* t : Transform::TakeMoveJournal()) QueueSubtree(*t);
  else
    colliders_.ForEach([&](Collider& c) { QueueCollider(c); });
  // A body turned kinematic or back changes the shapes of what it carries.
  bodies_.ForEach([&](Rigidbody& b) {
    BodyBinding& bind = *b.binding_;
    if (bind.dynamic == IsDynamic(&b)) return;
    bind.dynamic = IsDynamic(&b);
    for (Collider* c : CarriedBy(b)) QueueCollider(*c);
  });
  std::vector<Collider*> synced = TakeQueue();
  for (Collider* c : synced)
    if (c->worldSlot_ >= 0) SyncCollider(*c);
  // Only a synced body's Bullet pose can have changed since the last placing.
  std::vector<Rigidbody*> posed;
  bodies_.ForEach([&](Rigidbody& b) {
    if (!NeedsSync(b)) return;
    SyncBody(b);
    posed.push_back(&b);
  });
  synced_ += synced.size() + posed.size();
  PlaceProxies(std::move(synced), posed);
}

void PhysicsWorld::SyncIfStale() {
  if (changed_ || !Engine::Current() || Engine::Current()->time().frameCount() != syncedFrame_) SyncTransforms();
}

void PhysicsWorld::FixedStep(float dt) {
  SyncTransforms();
  RestKinematicBodies();
  bt_->world.stepSimulation(dt, 0);
  ++steps_;
  // Bullet moves only the bodies it keeps awake, and those are written back.
  std::vector<Rigidbody*> moved;
  bodies_.ForEach([&](Rigidbody& b) {
    if (WriteBackBody(b)) moved.push_back(&b);
  });
  PlaceProxies({}, moved);
  ReportContacts();
}

// A kinematic body not synced since the last step has not moved: Bullet's step can leave it
// asleep, bounds and all, like scenery; one that moved is awake to push and wake what it touches.
void PhysicsWorld::RestKinematicBodies() {
  bodies_.ForEach([&](Rigidbody& b) {
    btRigidBody* body = b.binding_->body.get();
    if (!body || !b.binding_->kinematic) return;
    const int state = b.binding_->syncedBefore > steps_ ? ACTIVE_TAG : ISLAND_SLEEPING;
    if (body->getActivationState() != state) body->forceActivationState(state);
  });
}

// Only a contact that begins hands its points on; one that goes on just has to touch.
void PhysicsWorld::ContactPoints(const ContactTracker::Touch& t, std::vector<ContactPoint>& out) {
  const auto& m = *static_cast<const btPersistentManifold*>(t.source);
  const bool flip = ColliderOf(m.getBody0()) != t.a;
  for (int p = 0; p < m.getNumContacts(); ++p) {
    const btManifoldPoint& pt = m.getContactPoint(p);
    if (!Touches(pt)) continue;
    const Vec3 normal = ToGlm(pt.m_normalWorldOnB);  // from body1 toward body0
    out.push_back({ToGlm(pt.getPositionWorldOnB()), flip ? -normal : normal, pt.getDistance()});
  }
}

void PhysicsWorld::ReportContacts() {
  btDispatcher& d = bt_->dispatcher;
  std::vector<ContactTracker::Touch>& touching = touching_;
  touching.clear();
  for (int i = 0; i < d.getNumManifolds(); ++i) {
    const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    Collider* a = ColliderOf(m->getBody0());
    Collider* b = ColliderOf(m->getBody1());
    if (!a || !b) continue;
    // Solid contacts are reported when a non-kinematic body takes part; the bindings were synced
    // just before this step, so their bodies are the attached ones.
    if (!a->isTrigger && !b->isTrigger && !IsDynamic(a->binding_->body) && !IsDynamic(b->binding_->body)) continue;
    bool any = false;
    for (int p = 0; p < m->getNumContacts() && !any; ++p) any = Touches(m->getContactPoint(p));
    if (!any) continue;
    // Bullet drops a pair some steps after its bounds part, and a deep contact's kept points can
    // outlive the overlap until then (they only grow deeper as the sides move apart).
    if (!BoundsMeet(*m->getBody0(), *m->getBody1())) continue;
    if (b->serial() < a->serial()) std::swap(a, b);
    touching.emplace_back(a, b, m);
  }
  std::sort(touching.begin(), touching.end(), [](const auto& x, const auto& y) { return x.key < y.key; });
  contacts_->Update(touching);
}

void PhysicsWorld::OnObjectDestroyed(GameObject& object) {
  for (Collider* c : object.GetComponents<Collider>()) RemoveCollider(c);
  for (Rigidbody* b : object.GetComponents<Rigidbody>()) RemoveBody(b);
}

// ---- Queries ----

namespace {

constexpr int kQueryMask = kColliderGroups;

bool Accepts(const QueryFilter& filter, const btBroadphaseProxy* proxy) {
  const Collider* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  return c && filter.Accepts(*c);
}

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, const QueryFilter& f)
      : ClosestRayResultCallback(from, to), filter(f) {
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = kQueryMask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ClosestRayResultCallback::needsCollision(proxy) && Accepts(filter, proxy);
  }
  const QueryFilter& filter;
};

struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
  SweepCallback(const QueryFilter& f, bool all) : filter(f), keepAll(all) {
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = kQueryMask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ConvexResultCallback::needsCollision(proxy) && Accepts(filter, proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    Collider* c = ColliderOf(r.m_hitCollisionObject);
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    SweepHit hit;
    hit.collider = c;
    hit.fraction = r.m_hitFraction;
    hit.point = ToGlm(r.m_hitPointLocal);
    hit.normal = glm::normalize(ToGlm(normal));
    auto same = std::find_if(hits.begin(), hits.end(), [c](const SweepHit& h) { return h.collider == c; });
    if (same == hits.end())
      hits.push_back(hit);
    else if (hit.fraction < same->fraction)
      *same = hit;
    if (!keepAll) {
      m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction);
      return m_closestHitFraction;
    }
    return 1;
  }
  const QueryFilter& filter;
  bool keepAll;
  std::vector<SweepHit> hits;
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject* s, const QueryFilter& f, float m) : self(s), filter(f), margin(m) {
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = kQueryMask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ContactResultCallback::needsCollision(proxy) && Accepts(filter, proxy);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    const bool selfIsA = w0->getCollisionObject() == self;
    Collider* other = ColliderOf(selfIsA ? w1->getCollisionObject() : w0->getCollisionObject());
    if (!other || cp.getDistance() > margin) return 0;
    const Vec3 normal = ToGlm(selfIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
    const float depth = -cp.getDistance();
    auto same = std::find_if(found.begin(), found.end(), [other](const Penetration& p) { return p.collider == other; });
    if (same == found.end())
      found.push_back({other, normal, depth});
    else if (depth > same->depth)
      *same = {other, normal, depth};
    return 0;
  }
  const btCollisionObject* self;
  const QueryFilter& filter;
  float margin;
  std::vector<Penetration> found;
};

}  // namespace

bool PhysicsWorld::RayTest(Vec3 from, Vec3 to, const QueryFilter& filter, RaycastHit& hit) {
  SyncIfStale();
  RayCallback cb(ToBt(from), ToBt(to), filter);
  bt_->world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
  if (!cb.hasHit()) return false;
  hit.collider = ColliderOf(cb.m_collisionObject);
  hit.point = ToGlm(cb.m_hitPointWorld);
  hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
  hit.distance = cb.m_closestHitFraction * glm::length(to - from);
  return true;
}

std::vector<SweepHit> PhysicsWorld::Sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                                          const QueryFilter& filter, bool all) {
  SyncIfStale();
  SweepCallback cb(filter, all);
  bt_->world.convexSweepTest(&shape, from, to, cb, 0);
  const float length = (to.getOrigin() - from.getOrigin()).length();
  for (auto& h : cb.hits) h.distance = h.fraction * length;
  std::sort(cb.hits.begin(), cb.hits.end(),
            [](const SweepHit& a, const SweepHit& b) { return a.fraction < b.fraction; });
  if (!all && cb.hits.size() > 1) cb.hits.resize(1);
  return cb.hits;
}

std::vector<Penetration> PhysicsWorld::Overlaps(const btCollisionShape& shape, const btTransform& pose,
                                                const QueryFilter& filter, float margin) {
  SyncIfStale();
  btCollisionObject probe;
  probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
  probe.setWorldTransform(pose);
  OverlapCallback cb(&probe, filter, margin);
  bt_->world.contactTest(&probe, cb);
  return cb.found;
}

}  // namespace engine
