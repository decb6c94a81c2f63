// Taps through a counter's own camera.
#include "premises/counter_tap.h"

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui_system.h"
#include "premises/player_interaction.h"

namespace game {

// Finds where a touch began this frame and what it lands on in the world. BeganTapPoint returns
// the first such touch, skipping fingers already held down, and CounterTapTarget casts a ray
// through the given camera from that point. The HUD is tested before the world, so a press on a
// button does not also act on the object behind it.
std::optional<engine::Vec2> BeganTapPoint() {
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    const engine::Touch touch = engine::Input::GetTouch(i);
    if (touch.phase == engine::TouchPhase::Began) return touch.position;
  }
  return std::nullopt;
}

// Null covers both a press on the HUD and a ray that hits nothing. Without a player instance the
// ray tests all layers.
engine::GameObject* CounterTapTarget(engine::Camera& camera, engine::Vec2 screenPoint) {
  if (engine::Engine* engine = engine::Engine::Current())
    if (engine::UiSystem::Of(*engine).Raycast(screenPoint)) return nullptr;
  // The player's own body behind the desk is on no layer the crosshair reaches.
  const uint32_t layers = PlayerInteraction::instance ? PlayerInteraction::instance->interactingLayer : engine::Layers::kAll;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera.ScreenPointToRay(screenPoint), hit, engine::Physics::kInfinity, layers))
    return nullptr;
  return hit.collider ? hit.collider->gameObject() : nullptr;
}

}  // namespace game
