// PlayerWeaponsInteraction: the player's broom, swung when the player taps a thief.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class PlayerWeaponsInteraction : public engine::Behaviour {
 public:
  static constexpr float kSwingSeconds = 0.5f;

  engine::Ref<engine::GameObject> Broom;  // with an animator (bool "hit") and an audio source

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;

  void MakeBroomHit();
  void DisableHit();
  bool Swinging() const;
};

}  // namespace game
