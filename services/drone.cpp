// Drone flight: straight from point to point at a constant speed, turning to face where it goes.
#include "services/drone.h"

#include <cmath>

#include "core/world_sound.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "services/monetization_manager.h"

namespace game {
// Flies its object along the waypoints and back. Each Update takes one step towards the current
// point, and within kArrivalDistance ReachedPoint picks the next one, up to the last index and
// then down to 0. At the far end it asks MonetizationManager for a money box and hides the carried
// models. Back at the start, EndDelivery resets the path state, starts the manager's next timer
// and switches the object off.
REGISTER_COMPONENT(Drone);

void Drone::ReadFields(engine::FieldReader& f) {
  f("waypoints", waypoints)("speed", speed)("isMoving", isMoving)("briefcase", briefcase)("Safe", Safe);
}

// Index and direction are reset with the path, so the flight begins at its first point; isMoving
// is left as it was.
void Drone::SetWaypoints(const std::vector<engine::Ref<engine::GameObject>>& path) {
  waypoints = path;
  currentPointIndex = 0;
  isReversing = false;
}

bool Drone::IsFlying() const { return isMoving && !waypoints.empty() && gameObject()->activeInHierarchy(); }

engine::AudioSource* Drone::Sound() const { return gameObject()->GetComponent<engine::AudioSource>(); }

void Drone::SetMovement(bool move) {
  isMoving = move;
  if (engine::AudioSource* sound = Sound()) {
    if (move) PlayWorldSound(sound);
    else sound->Stop();
  }
}

void Drone::ShowCarried(int item) {
  if (briefcase) briefcase->SetActive(item == 0);
  if (Safe) Safe->SetActive(item == 1);
}

void Drone::Update() {
  if (!isMoving || waypoints.empty()) return;
  const size_t last = waypoints.size() - 1;
  // The list can be replaced by a shorter one, so an index outside it is moved to the last point
  // instead of reading past the end.
  if (currentPointIndex < 0 || static_cast<size_t>(currentPointIndex) > last)
    currentPointIndex = static_cast<int>(last);
  engine::GameObject* point = waypoints[static_cast<size_t>(currentPointIndex)].get();
  if (!point) return EndDelivery();  // a path point gone with its scene: nothing to fly to
  const engine::Vec3 target = point->transform().position();
  const engine::Vec3 here = transform()->position();
  const engine::Vec3 toTarget = target - here;
  const float distance = glm::length(toTarget);
  const float step = speed * engine::GameTime().deltaTime();
  // Landing on the target when it is within one step prevents overshooting, and also avoids
  // dividing by a zero distance. At speed 5 and a 0.02 s frame the step is 0.1, so a point 2 units
  // away is approached by 1/20 of the vector.
  transform()->SetPosition(distance <= step ? target : here + toTarget * (step / distance));
  // A nearly vertical move has no usable heading, so the last one is kept.
  if (std::hypot(toTarget.x, toTarget.z) > 1e-3f)
    transform()->SetEulerAngles({0, glm::degrees(std::atan2(toTarget.x, toTarget.z)), 0});
  if (glm::length(target - transform()->position()) < kArrivalDistance) ReachedPoint();
}

void Drone::ReachedPoint() {
  const int last = static_cast<int>(waypoints.size()) - 1;
  if (!isReversing) {
    if (currentPointIndex < last) {
      ++currentPointIndex;
      return;
    }
    // The index stays on the last point, so the next Update arrives there again and the code below
    // steps back. With a single waypoint that second arrival ends the delivery.
    isReversing = true;
    if (MonetizationManager* manager = MonetizationManager::instance)
      manager->SpawnMoneyBox(waypoints[static_cast<size_t>(currentPointIndex)]->transform());
    ShowCarried(-1);
    return;
  }
  if (currentPointIndex > 0) {
    --currentPointIndex;
    return;
  }
  EndDelivery();
}

void Drone::EndDelivery() {
  currentPointIndex = 0;
  isReversing = false;
  SetMovement(false);
  ShowCarried(-1);
  if (MonetizationManager* manager = MonetizationManager::instance) manager->StartNextDroneDeliveryTimer();
  gameObject()->SetActive(false);
}

}  // namespace game
