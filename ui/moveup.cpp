// The floating text's rise and its removal after a second.
#include "ui/moveup.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace game {

REGISTER_COMPONENT(Moveup);

namespace {
constexpr float kLifetime = 1;
}

void Moveup::ReadFields(engine::FieldReader& f) { f("speed", speed); }

void Moveup::Awake() {
  destination = {0, 1, 0};
  // The removal is scheduled once, on waking, so Update needs no timer of its own.
  engine::Destroy(gameObject(), kLifetime);
}

void Moveup::Update() {
  const engine::Vec3 from = transform()->position();
  // The distance for this frame: speed 0.8 over a 0.02 s frame gives 0.016 units. The clamp limits
  // a long frame to one unit and stops a negative speed from moving the text down.
  const float t = std::clamp(speed * engine::GameTime().deltaTime(), 0.f, 1.f);
  transform()->SetPosition(from + destination * t);
}

}  // namespace game
