// World sounds follow the sound switch.
#include "core/world_sound.h"

#include "core/sound_controller.h"
#include "engine/audio/audio_source.h"

namespace game {

// Plays an object's source if the sound switch allows it; the overload with a clip assigns the
// clip, then passes through the same check.
void PlayWorldSound(engine::AudioSource* source) {
  if (source && SoundController::SoundOn()) source->Play();
}

void PlayWorldSound(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip) {
  if (!source || !clip) return;
  // Assigned even while sound is off, so the source keeps this clip for a later Play.
  source->clip = clip;
  PlayWorldSound(source);
}

}  // namespace game
