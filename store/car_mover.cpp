// A street car's drive along its route.
#include "store/car_mover.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

// Drives a car in straight lines from point to point, a little each frame, facing the way it
// travels. InitializePath puts it on the first point, and Update then moves it until the route is
// used up, runs the completion callback and destroys the car's object.
REGISTER_COMPONENT(CarMover);

namespace {
constexpr float kPointReach = 0.1f;
}

void CarMover::ReadFields(engine::FieldReader& f) { f("moveSpeed", moveSpeed); }

void CarMover::InitializePath(std::vector<engine::Ref<engine::GameObject>> route, std::function<void()> done) {
  pathPoints = std::move(route);
  onComplete = std::move(done);
  if (!pathPoints.empty() && pathPoints.front()) transform()->SetPosition(pathPoints.front()->transform().position());
  // The car already stands on point 0, so the first goal is point 1.
  currentIndex = 1;
}

void CarMover::Update() {
  // A route of one point has nothing to drive: the car stays where it is.
  if (pathPoints.size() < 2 || currentIndex < 1 || currentIndex >= static_cast<int>(pathPoints.size())) return;
  engine::GameObject* point = pathPoints[static_cast<size_t>(currentIndex)];
  if (!point) {
    ++currentIndex;
  } else {
    const engine::Vec3 here = transform()->position();
    const engine::Vec3 goal = point->transform().position();
    const engine::Vec3 gap = goal - here;
    const float distance = glm::length(gap);
    const float step = moveSpeed * engine::GameTime().deltaTime();
    // Landing on the goal when it is within one step prevents overshoot and keeps a zero distance
    // out of the division.
    const engine::Vec3 next = distance <= step ? goal : here + gap / distance * step;
    transform()->SetPosition(next);
    // Height is dropped so the car stays level on slopes, and a near-zero direction is skipped
    // because it cannot be normalized.
    const engine::Vec3 ahead{gap.x, 0, gap.z};
    if (glm::length(ahead) > 1e-4f) transform()->SetRotation(engine::LookRotation(glm::normalize(ahead)));
    if (glm::length(goal - next) <= kPointReach) ++currentIndex;
  }
  if (currentIndex >= static_cast<int>(pathPoints.size())) {
    if (onComplete) onComplete();
    onComplete = nullptr;
    engine::Destroy(gameObject());
  }
}

}  // namespace game
