// AudioSource playback state and its fall-off.
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_listener.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log_debug.h"

namespace engine {

REGISTER_COMPONENT(AudioSource);

namespace {
// Holds plain pointers without ownership; OnDisable and the destructor both remove the source, so
// none is left dangling.
std::vector<AudioSource*>& Active() {
  static std::vector<AudioSource*> sources;
  return sources;
}
// Shared by all sources, so an id is unique across them and AudioSystem can key its mirrors by it.
// Starting at 1 leaves 0 to mean "no main voice".
uint64_t gNextVoice = 1;
}  // namespace

const std::vector<AudioSource*>& AudioSource::active() { return Active(); }

void AudioSource::ReadFields(FieldReader& f) {
  std::string clipPath = clip ? clip->name : "";
  f("clip", clipPath)("volume", volume)("loop", loop)("mute", mute)("playOnAwake", playOnAwake);
  f("spatialBlend", spatialBlend)("minDistance", minDistance)("maxDistance", maxDistance);
  clip = clipPath.empty() ? nullptr : AudioClip::Load(clipPath);
}

void AudioSource::OnEnable() {
  if (std::find(Active().begin(), Active().end(), this) == Active().end()) Active().push_back(this);
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  std::erase(Active(), this);
}

AudioSource::~AudioSource() { std::erase(Active(), this); }

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;  // a disabled source stays silent
  // Only the voice started by an earlier Play is dropped; one-shots keep sounding.
  std::erase_if(voices_, [this](const Voice& v) { return v.id == mainVoice_; });
  mainVoice_ = 0;
  if (!clip) return;
  mainVoice_ = gNextVoice++;
  // The voice takes its own copy of the clip pointer and the loop flag, so changing either field
  // affects the next Play, whereas volume and mute are read live in GainAt.
  voices_.push_back({mainVoice_, clip, 1, loop, 0, true});
  log::Debug("Sound plays: {}", clip->name);  // a listening check lines the recording up with these
}

void AudioSource::Stop() {
  voices_.clear();
  mainVoice_ = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  // Logged before the push, since the move leaves `oneShot` empty.
  log::Debug("Sound plays: {}", oneShot->name);
  voices_.push_back({gNextVoice++, std::move(oneShot), volumeScale, false, 0, true});
}

float AudioSource::time() const {
  for (const Voice& v : voices_)
    if (v.id == mainVoice_) return static_cast<float>(v.position);
  return 0;
}

void AudioSource::Update() { Advance(Engine::Get().time().unscaledDeltaTime()); }

void AudioSource::Advance(double seconds) {
  for (Voice& v : voices_) {
    if (std::exchange(v.fresh, false)) continue;
    v.position += seconds;
    const double length = v.clip->length();
    // Keeps the overshoot so that loops stay in time: 2.3 s into a 2 s clip continues at 0.3 s.
    if (v.loop && length > 0 && v.position >= length) v.position = std::fmod(v.position, length);
  }
  // Looping voices never end here; they go through Stop, or through Play when they are the main
  // voice.
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.clip->length(); });
}

float AudioSource::DistanceFactor(float distance) const {
  if (distance <= minDistance) return 1;
  if (distance >= maxDistance || maxDistance <= minDistance) return 0;
  // With distances 1 and 5, a listener 2 away gets 1 - 1/4 = 0.75.
  return 1 - (distance - minDistance) / (maxDistance - minDistance);
}

float AudioSource::GainAt(const Voice& voice, Vec3 listener) const {
  if (mute) return 0;
  const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
  const float fall = DistanceFactor(glm::distance(transform()->position(), listener));
  // The blend mixes full gain with the fall-off: blend 0.5 and fall 0.2 give 0.5 + 0.1 = 0.6. The
  // floor of 0 is needed because OpenAL rejects negative gains.
  return std::max(0.0f, volume * voice.volumeScale * AudioListener::volume * (1 - blend + blend * fall));
}

}  // namespace engine
