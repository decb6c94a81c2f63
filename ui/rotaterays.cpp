// The spinning rays.
#include "ui/rotaterays.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace game {

REGISTER_COMPONENT(Rotaterays);

void Rotaterays::ReadFields(engine::FieldReader& f) { f("rotationSpeed", rotationSpeed); }

// Scaling by the frame time keeps the spin independent of frame rate: at 50 degrees per second, a
// 0.02 s frame turns it 1 degree.
void Rotaterays::Update() { transform()->Rotate({0, 0, rotationSpeed * engine::GameTime().deltaTime()}); }

}  // namespace game
