// The notes' shared flight with a half turn and their hover.
#include "bank/note_flight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace game {

// Moves notes with per-frame routines that set the object's pose directly. FlyAndFlip blends
// toward the target's current position, and progress grows by deltaTime times speed, so speed 2
// takes about half a second. A false keepGoing or a lost target ends it with arrived still false;
// arrived and object must outlive the routine.
engine::Routine FlyAndFlip(engine::Transform& object, engine::Ref<engine::GameObject> target, float speed,
                           bool* arrived, std::function<bool()> keepGoing, std::function<void(float)> onProgress) {
  if (arrived) *arrived = false;
  const engine::Vec3 start = object.position();
  const engine::Quat startRot = object.rotation();
  const engine::Quat flip = startRot * engine::EulerDegrees({0, 180, 0});
  float progress = 0;
  while (progress < 1) {
    if ((keepGoing && !keepGoing()) || !target) co_return;
    progress += engine::GameTime().deltaTime() * speed;
    const float k = std::clamp(progress, 0.f, 1.f);
    object.SetPositionAndRotation(glm::mix(start, target->transform().position(), k), glm::slerp(startRot, flip, k));
    if (onProgress) onProgress(progress);
    co_await engine::NextFrame{};
  }
  if (arrived) *arrived = true;
}

engine::Routine Hover(engine::Transform& object) {
  // Each frame offsets this fixed start, so the bobbing does not drift.
  const engine::Vec3 base = object.position();
  while (true) {
    object.SetPosition(base + engine::Vec3(0, 0.01f * std::sin(static_cast<float>(engine::GameTime().time())), 0));
    co_await engine::NextFrame{};
  }
}

}  // namespace game
