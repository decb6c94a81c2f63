// GamePlaySound: the game scene's own player of clips, silent while sound is switched off.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class GamePlaySound : public engine::Behaviour {
 public:
  static GamePlaySound* instance;
  engine::Ref<engine::AudioSource> gameSound;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;

  // Puts the clip on the source and plays it when sound is on.
  void GameSound(const std::shared_ptr<engine::AudioClip>& clip);
  void OnChangeMusicGamePlay() {}
};

}  // namespace game
