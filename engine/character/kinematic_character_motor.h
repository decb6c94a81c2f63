// KinematicCharacterMotor: moves an upright capsule by its controller's velocity, sliding along
// walls, climbing steps, following slopes and snapping to the ground, once per physics step.
//
// The motor needs a CapsuleCollider on its object and adds one (and a kinematic Rigidbody, so
// that trigger volumes notice the character and pushed bodies move) when missing. It collides
// with solid colliders of `CollidableLayers` except its own and those its controller rejects.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/physics/physics_world.h"

class btCapsuleShape;

namespace engine {

class CapsuleCollider;
class ICharacterController;

struct CharacterGroundingReport {
  bool FoundAnyGround = false;
  bool IsStableOnGround = false;
  Vec3 GroundNormal{0, 1, 0};
  Vec3 GroundPoint{0, 0, 0};
  Collider* GroundCollider = nullptr;
};

class KinematicCharacterMotor : public Behaviour {
 public:
  float CapsuleRadius = 0.5f;
  float CapsuleHeight = 2;
  float CapsuleYOffset = 1;  // capsule centre above the object's origin (its feet)
  float MaxStableSlopeAngle = 60;
  float MaxStepHeight = 0.5f;
  bool StepHandling = true;
  int MaxMovementIterations = 5;
  uint32_t CollidableLayers = Layers::kAll;
  ICharacterController* CharacterController = nullptr;

  CharacterGroundingReport GroundingStatus;
  CharacterGroundingReport LastGroundingStatus;
  Vec3 BaseVelocity{0, 0, 0};

  void ReadFields(FieldReader& f) override;
  void Awake() override;
  void FixedUpdate() override;

  // One motor update; FixedUpdate runs it with the fixed step.
  void UpdateMotor(float deltaTime);
  void SetCapsuleDimensions(float radius, float height, float yOffset);
  // Leaves the ground and skips ground snapping for `time` seconds (a jump does this).
  void ForceUnground(float time = 0.1f);
  bool MustUnground() const { return mustUngroundTime_ > 0; }
  // Teleports without sweeping.
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  Vec3 CharacterUp() const { return transform()->up(); }
  // Colliders a capsule of the current dimensions would overlap at that pose.
  std::vector<Collider*> CharacterOverlap(Vec3 position, Quat rotation) const;
  // `direction` turned into the surface's plane, keeping its heading relative to the character.
  Vec3 GetDirectionTangentToSurface(Vec3 direction, Vec3 surfaceNormal) const;
  bool IsStableOnNormal(Vec3 normal) const;

 private:
  QueryFilter Filter() const;
  btTransform CapsulePose(Vec3 position, Quat rotation) const;
  // Nearest blocking hit of the capsule moved from `position` along `direction`.
  bool Sweep(Vec3 position, Vec3 direction, float distance, SweepHit& hit) const;
  void ResolveOverlaps(Vec3& position);
  void ProbeGround(Vec3& position);
  Vec3 SurfaceNormalAt(const SweepHit& hit) const;
  void Move(Vec3& position, Vec3 displacement);
  bool TryStepUp(Vec3& position, Vec3& remaining) const;

  // The last overlap and ground pass, kept when it left the capsule where it started. From the same
  // pose, capsule and grounding in a world whose queries answer as before it would find the same
  // again, so a character standing still skips it.
  struct RestingPass {
    bool valid = false;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 capsule{0};  // radius, height, offset
    uint64_t world = 0;
    const ICharacterController* controller = nullptr;
    bool fromStable = false;  // the grounding it started from, which sets how far it probes
    CharacterGroundingReport found;
  };
  bool RepeatsRestingPass(Vec3 position);
  void GroundAndResolve(Vec3& position);

  CapsuleCollider* capsule_ = nullptr;
  RestingPass rest_;
  float mustUngroundTime_ = 0;
  Quat rotation_{1, 0, 0, 0};
};

}  // namespace engine
