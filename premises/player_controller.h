// PlayerController: the player body's glide to a counter seat; its forward is the throw direction.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

class PlayerController : public engine::Behaviour {
 public:
  static PlayerController* instance;

  engine::Ref<engine::GameObject> CameraLockAtCounter;
  float moveSpeed = 5;
  bool shouldMove = false;
  engine::Vec3 startPosition{0, 0, 0};

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void LockAtCounter();

 private:
  void MoveBody(engine::Vec3 position);
};

}  // namespace game
