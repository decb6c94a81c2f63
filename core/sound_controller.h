// SoundController: the kept player of interface and interaction sounds and of the background
// music, and the owner of the stored "Sound" and "Music" switches.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class SoundController : public engine::Behaviour {
 public:
  static constexpr const char* kSoundKey = "Sound";
  static constexpr const char* kMusicKey = "Music";

  static SoundController* instance;
  bool isSoundOn = true;
  bool isMusicOn = true;
  engine::Ref<engine::AudioSource> bgMusicPlayer;
  engine::Ref<engine::AudioSource> interactionSoundPlayer;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;

  // Once, overlapping whatever plays, when sound is on.
  void OnPlayInteractionSound(const std::shared_ptr<engine::AudioClip>& clip);
  // Stored; switching off also silences the interaction sounds already playing.
  void OnSoundChanged(int _val);
  // Stored; the music plays on 1 and stops otherwise.
  void OnMusicChanged(int _val);

  // For callers that may run before the controller exists (tests of a lone scene).
  static void Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (instance) instance->OnPlayInteractionSound(clip);
  }
  static bool SoundOn() { return !instance || instance->isSoundOn; }
};

}  // namespace game
