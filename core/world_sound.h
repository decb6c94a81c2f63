// World sounds: clips played on an object's own audio source (alarms, sirens, hits), silent while
// the player has switched sound off, as the interface sounds are.
#pragma once
#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

// Plays the source's own clip; nothing without a source or while sound is off.
void PlayWorldSound(engine::AudioSource* source);
// Puts `clip` on the source and plays it; nothing when either is missing or sound is off.
void PlayWorldSound(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip);

}  // namespace game
