// The capsule motor: overlap recovery, ground probing and snapping, sliding moves, step climbing.
#include "engine/character/kinematic_character_motor.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

#include "engine/character/character_controller_callbacks.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// Each update carries a local position from the transform through overlap recovery, ground probing
// and the sliding move, and writes it back once at the end. Rotation travels in rotation_ instead,
// which the sweeps read, so it must be loaded before the first query. GroundingStatus, found
// before the controller is asked for a velocity, decides whether Move treats a hit as slope, step
// or wall. BaseVelocity persists between updates: the controller edits it, then Move bends or
// trims it to fit what was hit. A capsule at rest reuses its previous overlap and ground result.
REGISTER_COMPONENT(KinematicCharacterMotor);

namespace {

constexpr float kSkin = 0.01f;         // gap kept between the capsule and what it touches
constexpr float kGroundProbe = 0.05f;  // how far below the feet ground is looked for in the air
constexpr float kMinMove = 1e-5f;
// Leaving one collider can push the capsule into another, so overlaps are queried again after each
// round of pushes.
constexpr int kDecollisionIterations = 3;

Vec3 Planar(Vec3 v, Vec3 up) { return v - up * glm::dot(v, up); }

// A near-zero vector gives zero instead of a division by zero; Move relies on this to detect a
// normal with no horizontal part.
Vec3 SafeNormalize(Vec3 v) {
  const float l = glm::length(v);
  return l > 1e-6f ? v / l : Vec3(0);
}

}  // namespace

void KinematicCharacterMotor::ReadFields(FieldReader& f) {
  f("CapsuleRadius", CapsuleRadius)("CapsuleHeight", CapsuleHeight)("CapsuleYOffset", CapsuleYOffset);
  f("MaxStableSlopeAngle", MaxStableSlopeAngle)("MaxStepHeight", MaxStepHeight)("StepHandling", StepHandling);
  int64_t layers = CollidableLayers;  // a mask of 32 bits, authored as a number
  f("MaxMovementIterations", MaxMovementIterations)("CollidableLayers", layers);
  // The cast keeps the low 32 bits, so an authored -1 selects all layers.
  CollidableLayers = static_cast<uint32_t>(layers);
}

void KinematicCharacterMotor::Awake() {
  capsule_ = gameObject()->GetComponent<CapsuleCollider>();
  if (!capsule_) capsule_ = gameObject()->AddComponent<CapsuleCollider>();
  // Only a Rigidbody added here is made kinematic; one already on the object keeps its settings.
  if (!gameObject()->GetComponent<Rigidbody>()) gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
  SetCapsuleDimensions(CapsuleRadius, CapsuleHeight, CapsuleYOffset);
}

void KinematicCharacterMotor::FixedUpdate() { UpdateMotor(Engine::Get().time().deltaTime()); }

void KinematicCharacterMotor::SetCapsuleDimensions(float radius, float height, float yOffset) {
  CapsuleRadius = std::max(radius, 0.01f);
  // The height includes both round caps, so it cannot be below the diameter: radius 0.5 with
  // height 0.6 becomes height 1, a sphere. This keeps the cylinder length computed in the queries
  // from going negative.
  CapsuleHeight = std::max(height, 2 * CapsuleRadius);
  CapsuleYOffset = yOffset;
  // Before Awake there is no collider yet; the values stay in the fields and Awake applies them.
  if (!capsule_) return;
  capsule_->radius = CapsuleRadius;
  capsule_->height = CapsuleHeight;
  capsule_->center = {0, CapsuleYOffset, 0};
}

// The longer time wins, so a request for 0.05 s cannot shorten 0.1 s still left.
void KinematicCharacterMotor::ForceUnground(float time) { mustUngroundTime_ = std::max(mustUngroundTime_, time); }

void KinematicCharacterMotor::SetPosition(Vec3 position) { transform()->SetPosition(position); }

void KinematicCharacterMotor::SetRotation(Quat rotation) { transform()->SetRotation(rotation); }

bool KinematicCharacterMotor::IsStableOnNormal(Vec3 normal) const {
  const float cosine = glm::dot(SafeNormalize(normal), CharacterUp());
  // Compares cosines, so a larger value means flatter ground: with a limit of 60 degrees the dot
  // product must reach about 0.5. The small tolerance keeps a slope exactly at the limit stable.
  return cosine >= std::cos(glm::radians(MaxStableSlopeAngle)) - 1e-4f;
}

// Returns a unit vector, so callers multiply the length back in. With up (0,1,0), direction
// (1,0,0) and normal (-0.71,0.71,0), right is (0,0,1) and the result (0.71,0.71,0), uphill. A
// direction parallel to up gives zero.
Vec3 KinematicCharacterMotor::GetDirectionTangentToSurface(Vec3 direction, Vec3 surfaceNormal) const {
  const Vec3 right = glm::cross(direction, CharacterUp());
  return SafeNormalize(glm::cross(surfaceNormal, right));
}

QueryFilter KinematicCharacterMotor::Filter() const {
  QueryFilter f;
  f.layerMask = CollidableLayers;
  f.skipIgnoreRaycastLayer = false;
  f.hitTriggers = false;
  // The body's own colliders are rejected before the controller is asked. The lambda holds this
  // motor's pointer, so the filter must not outlive it.
  f.accept = [this](const Collider& c) {
    for (const Transform* t = c.transform(); t; t = t->parent())
      if (t == transform()) return false;  // the body itself and what it carries
    return !CharacterController || CharacterController->IsColliderValidForCollisions(c);
  };
  return f;
}

btTransform KinematicCharacterMotor::CapsulePose(Vec3 position, Quat rotation) const {
  return physics_detail::ToBt(position + rotation * Vec3(0, CapsuleYOffset, 0), rotation);
}

bool KinematicCharacterMotor::Sweep(Vec3 position, Vec3 direction, float distance, SweepHit& hit) const {
  PhysicsWorld* world = PhysicsWorld::Instance();
  if (!world || distance <= 0) return false;
  // Bullet takes the length of the cylinder between the caps: height 2 and radius 0.5 give 1.
  btCapsuleShape shape(CapsuleRadius, CapsuleHeight - 2 * CapsuleRadius);
  const btTransform from = CapsulePose(position, rotation_);
  btTransform to = from;
  to.setOrigin(from.getOrigin() + physics_detail::ToBt(direction * distance));
  // Surfaces the capsule only grazes or moves away from do not block it.
  for (const SweepHit& h : world->Sweep(shape, from, to, Filter(), true)) {
    // The first hit that opposes the motion is taken, so the result is the nearest only while the
    // world lists hits in order of distance.
    if (glm::dot(h.normal, direction) < -1e-4f) {
      hit = h;
      return true;
    }
  }
  return false;
}

std::vector<Collider*> KinematicCharacterMotor::CharacterOverlap(Vec3 position, Quat rotation) const {
  PhysicsWorld* world = PhysicsWorld::Instance();
  if (!world) return {};
  btCapsuleShape shape(CapsuleRadius, CapsuleHeight - 2 * CapsuleRadius);
  std::vector<Collider*> out;
  for (const Penetration& p : world->Overlaps(shape, CapsulePose(position, rotation), Filter()))
    if (p.depth > 1e-4f) out.push_back(p.collider);
  return out;
}

void KinematicCharacterMotor::ResolveOverlaps(Vec3& position) {
  PhysicsWorld* world = PhysicsWorld::Instance();
  if (!world) return;
  btCapsuleShape shape(CapsuleRadius, CapsuleHeight - 2 * CapsuleRadius);
  for (int i = 0; i < kDecollisionIterations; ++i) {
    bool moved = false;
    for (const Penetration& p : world->Overlaps(shape, CapsulePose(position, rotation_), Filter())) {
      // Skipping tiny depths leaves the position bit for bit unchanged at rest, which
      // GroundAndResolve needs to recognise a resting pass.
      if (p.depth <= 1e-4f) continue;
      position += p.normal * (p.depth + kSkin * 0.5f);
      moved = true;
    }
    if (!moved) return;
  }
}

Vec3 KinematicCharacterMotor::SurfaceNormalAt(const SweepHit& hit) const {
  // A capsule meets a ledge with its rounded side; the surface it stands on is what lies under
  // the contact, found by a short ray just inside the edge.
  PhysicsWorld* world = PhysicsWorld::Instance();
  const Vec3 up = CharacterUp();
  // The horizontal part of the normal points away from the ledge, so its negation leads over it.
  // On flat ground it is zero and the ray goes straight down through the contact.
  const Vec3 inward = -SafeNormalize(Planar(hit.normal, up)) * 0.01f;
  QueryFilter only;
  only.skipIgnoreRaycastLayer = false;
  only.accept = [&hit](const Collider& c) { return &c == hit.collider; };
  RaycastHit ray;
  if (world && world->RayTest(hit.point + inward + up * 0.05f, hit.point + inward - up * 0.05f, only, ray))
    return ray.normal;
  return hit.normal;
}

void KinematicCharacterMotor::ProbeGround(Vec3& position) {
  LastGroundingStatus = GroundingStatus;
  // Cleared first, so each early return below reports no ground.
  GroundingStatus = {};
  if (MustUnground()) return;
  // Stable ground is followed down slopes and steps; from the air only a landing counts.
  const float probe = LastGroundingStatus.IsStableOnGround ? std::max(CapsuleRadius, MaxStepHeight) : kGroundProbe;
  SweepHit hit;
  const Vec3 up = CharacterUp();
  // With the default sizes the sweep reaches 0.51 from stable ground but only 0.06 from the air.
  if (!Sweep(position, -up, probe + kSkin, hit)) return;
  const Vec3 normal = SurfaceNormalAt(hit);
  GroundingStatus = {true, IsStableOnNormal(normal), normal, hit.point, hit.collider};
  // Snaps down to one skin above the ground: a hit at 0.3 lowers the body by 0.29. Ground that is
  // too steep is reported but does not pull the body down.
  if (GroundingStatus.IsStableOnGround) position -= up * std::max(0.0f, hit.distance - kSkin);
}

// Tries the step as three sweeps, up, forward and down, on a copy of the position. Both arguments
// are written only on success, so after a failure Move can go on to slide from where it was.
bool KinematicCharacterMotor::TryStepUp(Vec3& position, Vec3& remaining) const {
  const Vec3 up = CharacterUp();
  const Vec3 planar = Planar(remaining, up);
  const float forward = glm::length(planar);
  if (forward < kMinMove) return false;
  const Vec3 dir = planar / forward;
  SweepHit hit;
  // A ceiling limits the lift: one hit at 0.3 allows 0.29.
  const float lift =
      Sweep(position, up, MaxStepHeight + kSkin, hit) ? std::max(0.0f, hit.distance - kSkin) : MaxStepHeight;
  if (lift < kSkin) return false;
  Vec3 p = position + up * lift;
  float travelled = forward;
  if (Sweep(p, dir, forward + kSkin, hit)) travelled = std::max(0.0f, hit.distance - kSkin);
  if (travelled < kMinMove) return false;  // higher than a step
  p += dir * travelled;
  if (!Sweep(p, -up, lift + kSkin, hit) || !IsStableOnNormal(SurfaceNormalAt(hit))) return false;
  if (glm::dot(hit.point - position, up) > MaxStepHeight + kSkin) return false;  // landed on a higher edge
  position = p - up * std::max(0.0f, hit.distance - kSkin);
  // Only the horizontal distance not yet covered is left for the next iteration: 0.2 asked and
  // 0.15 travelled leave 0.05.
  remaining = dir * (forward - travelled);
  return true;
}

// Each iteration goes as far as the first obstacle and redirects what is left. Displacement still
// left when the iterations run out is dropped.
void KinematicCharacterMotor::Move(Vec3& position, Vec3 remaining) {
  const Vec3 up = CharacterUp();
  for (int i = 0; i < MaxMovementIterations && glm::length(remaining) > kMinMove; ++i) {
    const float distance = glm::length(remaining);
    const Vec3 dir = remaining / distance;
    SweepHit hit;
    if (!Sweep(position, dir, distance + kSkin, hit)) {
      position += remaining;
      return;
    }
    const float travel = std::max(0.0f, hit.distance - kSkin);
    position += dir * travel;
    remaining = dir * (distance - travel);
    // The controller may call ForceUnground after the ground was probed, so GroundingStatus can
    // still say stable during a jump; the timer has to be checked too.
    const bool grounded = GroundingStatus.IsStableOnGround && !MustUnground();
    if (grounded && IsStableOnNormal(hit.normal)) {
      // Walking onto a slope (or over a low edge): keep going along it.
      remaining = GetDirectionTangentToSurface(remaining, hit.normal) * glm::length(remaining);
      // The velocity is turned without losing speed, so 10 on the flat stays 10 along the slope.
      BaseVelocity = GetDirectionTangentToSurface(BaseVelocity, hit.normal) * glm::length(BaseVelocity);
      continue;
    }
    if (grounded && StepHandling && TryStepUp(position, remaining)) continue;
    // A wall seen from the ground is vertical, so sliding along it never climbs it.
    Vec3 normal = hit.normal;
    if (grounded) normal = SafeNormalize(Planar(normal, up));
    // A straight vertical normal, such as a flat ceiling's, has no horizontal part; the real
    // normal is used so that the motion is still stopped.
    if (normal == Vec3(0)) normal = hit.normal;
    remaining -= normal * glm::dot(remaining, normal);
    const float into = glm::dot(BaseVelocity, normal);
    // Only the part going into the surface is removed; a velocity already leading away is kept.
    if (into < 0) BaseVelocity -= normal * into;
  }
}

// True when a new pass would end in the grounding already held. The status must match both what
// the stored pass started from and what it found, so a landing never repeats at once: it started
// unstable and found stable ground. The next pass, stable at both ends, is the first that can be
// reused.
bool KinematicCharacterMotor::RepeatsRestingPass(Vec3 position) {
  PhysicsWorld* world = PhysicsWorld::Instance();
  if (!rest_.valid || !world || MustUnground()) return false;
  world->SyncIfStale();  // as the pass's own queries would: what moved this frame counts
  const CharacterGroundingReport& g = GroundingStatus;
  const CharacterGroundingReport& f = rest_.found;
  return position == rest_.position && rotation_ == rest_.rotation &&
         Vec3(CapsuleRadius, CapsuleHeight, CapsuleYOffset) == rest_.capsule && world->QueryVersion() == rest_.world &&
         CharacterController == rest_.controller && g.IsStableOnGround == rest_.fromStable &&
         g.FoundAnyGround == f.FoundAnyGround && g.IsStableOnGround == f.IsStableOnGround &&
         g.GroundNormal == f.GroundNormal && g.GroundPoint == f.GroundPoint && g.GroundCollider == f.GroundCollider;
}

void KinematicCharacterMotor::GroundAndResolve(Vec3& position) {
  if (RepeatsRestingPass(position)) {
    // The same hand-over ProbeGround does, so the controller sees no change of grounding.
    LastGroundingStatus = GroundingStatus;
    return;
  }
  const Vec3 start = position;
  // Read before ProbeGround overwrites the status.
  const bool fromStable = GroundingStatus.IsStableOnGround;
  const bool ungrounding = MustUnground();
  ResolveOverlaps(position);
  ProbeGround(position);
  PhysicsWorld* world = PhysicsWorld::Instance();
  // A pass made while ungrounding skipped the probe, and one that moved the body began from
  // another pose, so neither can stand for the next one.
  rest_.valid = world && !ungrounding && position == start;
  if (!rest_.valid) return;
  rest_.position = start;
  rest_.rotation = rotation_;
  rest_.capsule = {CapsuleRadius, CapsuleHeight, CapsuleYOffset};
  rest_.world = world->QueryVersion();
  rest_.controller = CharacterController;
  rest_.fromStable = fromStable;
  rest_.found = GroundingStatus;
}

void KinematicCharacterMotor::UpdateMotor(float deltaTime) {
  if (!CharacterController || deltaTime <= 0) return;
  // Counted down before grounding: 0.1 s requested in one update is 0.08 s at the next probe with
  // a step of 0.02 s.
  mustUngroundTime_ = std::max(0.0f, mustUngroundTime_ - deltaTime);
  CharacterController->BeforeCharacterUpdate(deltaTime);
  Vec3 position = transform()->position();
  rotation_ = transform()->rotation();
  GroundAndResolve(position);
  CharacterController->PostGroundingUpdate(deltaTime);
  // Rotation comes before the move, so the sweeps in Move use the capsule as newly turned.
  CharacterController->UpdateRotation(rotation_, deltaTime);
  CharacterController->UpdateVelocity(BaseVelocity, deltaTime);
  Move(position, BaseVelocity * deltaTime);
  // Written before the last callback, so the controller finds the transform at its new pose there.
  transform()->SetPositionAndRotation(position, rotation_);
  CharacterController->AfterCharacterUpdate(deltaTime);
}

}  // namespace engine
