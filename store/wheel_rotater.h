// WheelRotater and Wheels: turn a car's wheels: WheelRotater each tire about its own X axis by a
// rate per second, Wheels its own object by a fixed step every frame.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class WheelRotater : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> tires;
  float rotationSpeed = 500;  // degrees per second

  void ReadFields(engine::FieldReader& f) override;
  void Update() override;
};

class Wheels : public engine::Behaviour {
 public:
  float speed = 0;  // degrees per frame

  void ReadFields(engine::FieldReader& f) override;
  void Update() override;
  void UpdateSpeed(float value) { speed = value; }
};

// Lets the turning wheels of `car` and its children turn, or stand still while it is parked.
void SetWheelsTurning(engine::GameObject* car, bool turning);

}  // namespace game
