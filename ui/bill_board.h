// BillBoard: keeps a label in the world turned about the vertical towards the camera the player
// looks through — a counter's camera while one is in use, else the player's own.
#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class BillBoard : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> playerCam;  // the player's camera; the main camera when not authored
  engine::Ref<engine::GameObject> targetCam;  // the camera faced this frame
  std::string counterCameraTag = "CounterCamera";

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void Update() override;
};

}  // namespace game
