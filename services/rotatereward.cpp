// Rotatereward: the turn is on game time, so a paused game holds it.
#include "services/rotatereward.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace game {
REGISTER_COMPONENT(Rotatereward);

// A box's spin is authored off: it starts when the box lands.
void Rotatereward::ReadFields(engine::FieldReader& f) {
  bool on = enabled();
  f("rotationSpeed", rotationSpeed)("enabled", on);
  SetEnabled(on);
}

void Rotatereward::Update() {
  const engine::Quat turn = engine::EulerDegrees({0, rotationSpeed * engine::GameTime().deltaTime(), 0});
  transform()->SetRotation(turn * transform()->rotation());
}

}  // namespace game
