// Drone: the delivery drone: flies its path out, drops the delivery's box at the last point and
// flies back to the first, where the delivery ends.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class Drone : public engine::Behaviour {
 public:
  static constexpr float kArrivalDistance = 0.1f;

  std::vector<engine::Ref<engine::GameObject>> waypoints;
  float speed = 5;  // units per second
  bool isMoving = true;
  int currentPointIndex = 0;
  bool isReversing = false;
  engine::Ref<engine::GameObject> briefcase, Safe;  // the carried models shown under the drone

  void ReadFields(engine::FieldReader& f) override;
  void Update() override;

  void SetWaypoints(const std::vector<engine::Ref<engine::GameObject>>& path);
  // Moving plays the rotors' sound; stopping silences it.
  void SetMovement(bool move);
  // 0 the briefcase, 1 the safe, anything else neither.
  void ShowCarried(int item);
  // Out on a delivery: shown, with a path, moving.
  bool IsFlying() const;

 private:
  void ReachedPoint();
  void EndDelivery();
  engine::AudioSource* Sound() const;
};

}  // namespace game
