// The flights the counter's notes share: a straight flight with a half turn, and the hover.
#pragma once
#include <functional>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"

namespace game {

// Flies `object` from where it is toward `target`'s current position, progress += frame time ×
// speed, blending its rotation toward a half turn about its own vertical axis. It stops before a
// step when `keepGoing` says no or the target is gone; `arrived` tells whether progress reached 1.
// `onProgress` sees the progress after each step.
engine::Routine FlyAndFlip(engine::Transform& object, engine::Ref<engine::GameObject> target, float speed,
                           bool* arrived = nullptr, std::function<bool()> keepGoing = {},
                           std::function<void(float)> onProgress = {});
// Bobs `object` 0.01 up and down about where it is now, with the game clock, until stopped.
engine::Routine Hover(engine::Transform& object);

}  // namespace game
