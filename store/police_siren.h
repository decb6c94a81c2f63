// PoliceSiren: a police car's looping positional siren, switched on only near the player.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class PoliceSiren : public engine::Behaviour {
 public:
  float maxHearingDistance = 50;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::GameObject> player;

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void Update() override;
  // Whether the siren is heard at that distance from the player.
  bool HeardAt(float distance) const { return distance <= maxHearingDistance + 5; }
};

}  // namespace game
