// AudioSource: plays clips at its object — flat (2D) or placed in the world (3D) with a linear
// fall-off between minDistance and maxDistance. Play restarts the source's clip; PlayOneShot
// layers extra sounds that overlap it and each other.
//
// Playback is tracked here on real time, so it behaves the same with or without an output
// device; the audio subsystem mirrors the voices to OpenAL.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  struct Voice {
    uint64_t id;
    std::shared_ptr<AudioClip> clip;
    float volumeScale;
    bool loop;
    double position;  // seconds into the clip
    // Not yet through an Advance: a clip shorter than one slow frame is still handed to the
    // output (which starts it from its beginning) before its time runs.
    bool fresh = true;
  };

  std::shared_ptr<AudioClip> clip;  // authored as a path under assets/, e.g. "sounds/click.wav"
  float volume = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;  // plays each time the source becomes active and enabled
  float spatialBlend = 0;  // 0: flat, 1: fully placed in the world
  float minDistance = 1;
  float maxDistance = 500;

  ~AudioSource() override;
  void ReadFields(FieldReader& f) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Both do nothing on a disabled source or inactive object.
  void Play();
  void Stop();
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
  bool isPlaying() const { return !voices_.empty(); }
  // Seconds into the clip started by Play (0 when it is not playing).
  float time() const;

  // Gain of a voice heard from `listener`: volume, mute, the listener's volume and the fall-off.
  float GainAt(const Voice& voice, Vec3 listener) const;
  // 1 up to minDistance, falling linearly to 0 at maxDistance.
  float DistanceFactor(float distance) const;
  const std::vector<Voice>& voices() const { return voices_; }
  // The enabled sources, for the audio subsystem.
  static const std::vector<AudioSource*>& active();

  // Advances every voice by `seconds` of playback and drops those that ended.
  void Advance(double seconds);

 private:
  std::vector<Voice> voices_;
  uint64_t mainVoice_ = 0;
};

}  // namespace engine
