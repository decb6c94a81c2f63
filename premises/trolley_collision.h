// TrolleyCollision: the mounted trolley's watcher — obstacles it touches stop the player and forbid
// leaving it there, and "tilttrolly" volumes tilt and shrink it through narrow places.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
}

namespace game {

class TrolleyCollision : public engine::Behaviour {
 public:
  bool isTilting = false;
  bool isResetting = false;
  engine::Ref<engine::GameObject> trolley;  // the rider's anchor; the tilt moves it
  engine::Vec3 trolleyInitialPos{0, 0, 0};
  engine::Quat trolleyInitialRotation{1, 0, 0, 0};
  engine::Vec3 tiltedPosition{0, 1, 0};
  engine::Quat tiltedRotation{1, 0, 0, 0};
  float tiltDuration = 0.5f;
  float tiltProgress = 0;
  engine::Vec3 originalScale{1, 1, 1};
  engine::Vec3 scaledDown{0.6f, 0.6f, 0.6f};
  float scaleProgress = 0;
  int collisionCount = 0;
  float recheckTime = 0;
  std::vector<engine::Ref<engine::Collider>> invalidColliders;
  // The "tilttrolly" volumes the trolley is inside: it rides tilted and raised there.
  std::vector<engine::Ref<engine::Collider>> tiltVolumes;

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  void SmoothTilt(const engine::Vec3& targetPosition, const engine::Quat& targetRotation);
  void SmoothScale(const engine::Vec3& targetScale);
  bool IsBlocked() const { return !invalidColliders.empty(); }
  // Left while tilted it would stay tilted and raised in the air, so it may be left only where it
  // rides level: outside every tilt volume, with no tilt or reversal under way.
  bool IsTilted() const { return !tiltVolumes.empty() || isTilting || isResetting; }

 private:
  static bool IsTiltVolume(const engine::Collider* other);
  void AddObstacle(engine::Collider* other);
  void RemoveObstacle(engine::Collider* other);
  void BeginTilt(bool reverse);
};

}  // namespace game
