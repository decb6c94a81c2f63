// PoliceSiren: a police car's looping positional siren, switched on only near the player.
#pragma once
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class PoliceSiren : public engine::Behaviour {
 public:
  std::shared_ptr<engine::AudioClip> sirenClip;
  float maxHearingDistance = 50;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::GameObject> player;

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void Update() override;
  // Whether the siren is heard at that distance from the player (and sound is on).
  bool HeardAt(float distance) const { return distance <= maxHearingDistance + 5; }
};

}  // namespace game
