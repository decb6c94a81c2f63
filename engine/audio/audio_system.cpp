// OpenAL mirroring of the voices: one AL source per voice, buffers shared per clip, gains and
// positions refreshed each frame. Positions flip z because OpenAL's axes are right-handed.
#include "engine/audio/audio_system.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdlib>
#include <map>
#include <set>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

// Looks for a PulseAudio socket in the user's runtime folder first, then for a card in ALSA's
// list. That list exists even without hardware and then says "no soundcards", so its text has to
// be checked too.
bool HasSoundOutput() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && files::Exists(std::string(runtime) + "/pulse/native"))
    return true;
  auto cards = files::ReadAll("/proc/asound/cards");
  return cards && !cards->empty() && cards->find("no soundcards") == std::string::npos;
}

void ToAl(Vec3 v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

struct Mirror {
  ALuint source = 0;
};

}  // namespace

// A null device means sound is off: AfterUpdate and the destructor return at once, so no AL call
// is made without a context.
struct AudioSystem::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::string name = "none";
  // Keyed by clip address and whether a mono fold was asked for. The stored shared_ptr keeps the
  // clip alive, so its address cannot be reused by another clip while the entry exists. Entries
  // stay until the system is destroyed.
  std::map<std::pair<const AudioClip*, bool>, std::pair<ALuint, std::shared_ptr<AudioClip>>> buffers;
  // Keyed by voice id; an entry exists for as long as its AL source does.
  std::map<uint64_t, Mirror> mirrors;

  ALuint Buffer(const std::shared_ptr<AudioClip>& clip, bool mono) {
    const auto key = std::make_pair(clip.get(), mono);
    auto it = buffers.find(key);
    if (it != buffers.end()) return it->second.first;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // OpenAL positions only mono buffers and plays stereo ones unplaced, so a spatial voice needs
    // its clip folded.
    const bool asMono = mono || clip->channels == 1;
    const std::vector<int16_t> pcm = asMono ? clip->MonoSamples() : clip->samples;
    alBufferData(buffer, asMono ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->frequency);
    buffers[key] = {buffer, clip};
    return buffer;
  }

  void Start(const AudioSource& src, const AudioSource::Voice& v) {
    Mirror m;
    alGenSources(1, &m.source);
    // A voice counts as placed in the world from a blend of 0.5 up. Refresh uses the same
    // threshold for the position, so the two must change together.
    const bool spatial = src.spatialBlend >= 0.5f;
    alSourcei(m.source, AL_BUFFER, static_cast<ALint>(Buffer(v.clip, spatial)));
    alSourcei(m.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    // A flat voice is relative to the listener and sits at the origin, so it follows the ears and
    // is not panned.
    alSourcei(m.source, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    alSourcef(m.source, AL_SEC_OFFSET, static_cast<ALfloat>(v.position));
    alSourcePlay(m.source);
    mirrors[v.id] = m;
  }

  void Refresh(const AudioSource& src, const AudioSource::Voice& v, const Mirror& m, Vec3 listener) {
    // GainAt already includes the distance fall-off; the position set below serves only for
    // direction.
    alSourcef(m.source, AL_GAIN, src.GainAt(v, listener));
    ALfloat p[3] = {0, 0, 0};
    if (src.spatialBlend >= 0.5f) ToAl(src.transform()->position(), p);
    alSourcefv(m.source, AL_POSITION, p);
  }

  // Leaves the map entry to the caller, which must erase it or be tearing everything down.
  void StopMirror(Mirror& m) {
    alSourceStop(m.source);
    alDeleteSources(1, &m.source);
  }

  // Returns the position in engine axes, not the flipped ones, because GainAt measures distances
  // in engine space. Without a listener the origin is used and OpenAL's listener is left as it
  // was.
  Vec3 PlaceListener() {
    AudioListener* l = AudioListener::main();
    if (!l) return {0, 0, 0};
    const Transform& t = *l->transform();
    ALfloat p[3], orientation[6];
    ToAl(t.position(), p);
    ToAl(t.forward(), orientation);
    // AL_ORIENTATION takes six floats, the forward vector followed by the up vector.
    ToAl(t.up(), orientation + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
    return t.position();
  }
};

AudioSystem::AudioSystem(Output output) : impl_(std::make_unique<Impl>()) {
  if (output == Output::None) {
    log::Info("Audio device: none (no sound output asked for)");
    return;
  }
  // OpenAL reads its driver list once, at its first call.
  if (output == Output::Silent) setenv("ALSOFT_DRIVERS", "null", 1);
  else if (!HasSoundOutput()) setenv("ALSOFT_DRIVERS", "null", 0);
  // The variable must be set before this call. Silent overwrites any existing value (last argument
  // 1), whereas the fallback for a machine without output passes 0 and so respects a driver chosen
  // in the environment.
  impl_->device = alcOpenDevice(nullptr);
  if (!impl_->device) {
    log::Warning("No audio device could be opened; the game runs without sound");
    return;
  }
  impl_->context = alcCreateContext(impl_->device, nullptr);
  if (!impl_->context || !alcMakeContextCurrent(impl_->context)) {
    log::Warning("No audio context could be made; the game runs without sound");
    // The context goes before its device, and both pointers are cleared so that hasDevice reports
    // false.
    if (impl_->context) alcDestroyContext(impl_->context);
    alcCloseDevice(impl_->device);
    impl_->device = nullptr;
    impl_->context = nullptr;
    return;
  }
  alDistanceModel(AL_NONE);  // the sources compute their own fall-off
  if (const ALCchar* n = alcGetString(impl_->device, ALC_DEVICE_SPECIFIER)) impl_->name = n;
  log::Info("Audio device: {}", impl_->name);
}

AudioSystem::~AudioSystem() {
  if (!impl_->device) return;
  // Sources go first, because OpenAL refuses to delete a buffer still attached to one. The context
  // is then released before it is destroyed, and the device closes last.
  for (auto& [id, m] : impl_->mirrors) impl_->StopMirror(m);
  for (auto& [key, buffer] : impl_->buffers) alDeleteBuffers(1, &buffer.first);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(impl_->context);
  alcCloseDevice(impl_->device);
}

bool AudioSystem::hasDevice() const { return impl_->device != nullptr; }
const std::string& AudioSystem::deviceName() const { return impl_->name; }
int AudioSystem::mirroredVoices() const { return static_cast<int>(impl_->mirrors.size()); }

// Brings the AL sources in line with the voices: each voice is noted as live, started if it has no
// mirror yet, and refreshed; mirrors whose id was not seen are then stopped. Ended, stopped and
// disabled sounds need no notification, since their voices simply no longer appear.
void AudioSystem::AfterUpdate() {
  if (!impl_->device) return;
  const Vec3 listener = impl_->PlaceListener();
  std::set<uint64_t> live;
  for (const AudioSource* src : AudioSource::active()) {
    for (const AudioSource::Voice& v : src->voices()) {
      live.insert(v.id);
      if (!impl_->mirrors.count(v.id)) impl_->Start(*src, v);
      impl_->Refresh(*src, v, impl_->mirrors[v.id], listener);
    }
  }
  for (auto it = impl_->mirrors.begin(); it != impl_->mirrors.end();) {
    if (live.count(it->first)) {
      ++it;
      continue;
    }
    impl_->StopMirror(it->second);
    it = impl_->mirrors.erase(it);
  }
}

}  // namespace engine
