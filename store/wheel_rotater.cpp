// Turning wheels.
#include "store/wheel_rotater.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

// Spins wheels by multiplying a small turn onto their local rotation every frame. WheelRotater
// scales its turn by frame time, while Wheels adds the same angle per frame whatever the frame
// rate. SetWheelsTurning switches only WheelRotater components on and off.
REGISTER_COMPONENT(WheelRotater);
REGISTER_COMPONENT(Wheels);

void WheelRotater::ReadFields(engine::FieldReader& f) { f("tires", tires)("rotationSpeed", rotationSpeed); }

void WheelRotater::Update() {
  // At the default 500 degrees a second, a 0.02 s frame turns a tire by 10 degrees.
  const float degrees = rotationSpeed * engine::GameTime().deltaTime();
  // Multiplied on the right below, the turn is about the tire's own X axis, however the tire is
  // already rotated.
  const engine::Quat turn = glm::angleAxis(glm::radians(degrees), engine::Vec3{1, 0, 0});
  for (const auto& tire : tires)
    if (tire) tire->transform().localRotation = static_cast<engine::Quat>(tire->transform().localRotation) * turn;
}

void Wheels::ReadFields(engine::FieldReader& f) { f("speed", speed); }

void Wheels::Update() {
  engine::Transform& t = *transform();
  const engine::Quat turn = glm::angleAxis(glm::radians(speed), t.right());
  t.localRotation = static_cast<engine::Quat>(t.localRotation) * turn;
}

void SetWheelsTurning(engine::GameObject* car, bool turning) {
  if (!car) return;
  for (WheelRotater* wheels : car->GetComponentsInChildren<WheelRotater>()) wheels->SetEnabled(turning);
}

}  // namespace game
