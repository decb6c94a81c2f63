// Taps through a counter's own camera (the bank's counters and the store's till): the first touch
// that began this frame, and the object it lands on.
#pragma once
#include <optional>

#include "engine/core/math.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

// Where the first touch that began this frame is, if one did.
std::optional<engine::Vec2> BeganTapPoint();
// The object a tap at `screenPoint` hits through `camera` on the layers the crosshair reaches;
// none when the press falls on the HUD, whose element takes it.
engine::GameObject* CounterTapTarget(engine::Camera& camera, engine::Vec2 screenPoint);

}  // namespace game
