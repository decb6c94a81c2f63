// Clip decoding: a small RIFF reader for WAV, stb_vorbis for Ogg; decoded clips are cached by path.
#include "engine/audio/audio_clip.h"

#include "engine/core/fields.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace engine {

namespace {

// Built on first use. The shared pointers keep every cached clip in memory until ClearCache, even
// when no source uses it.
std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  static std::map<std::string, std::shared_ptr<AudioClip>> cache;
  return cache;
}

// Reads a little-endian number, highest byte first: 0x44 0xAC becomes 0xAC44 = 44100. The cast to
// unsigned char stops bytes from 0x80 up being sign-extended. The caller must make sure that
// `bytes` is at most 4 and lies inside the string.
uint32_t Le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

struct WavFormat {
  int format = 0, channels = 0, rate = 0, bits = 0;
};

std::optional<int16_t> WavSample(const std::string& b, size_t at, const WavFormat& f) {
  switch (f.bits) {
    case 8:
      // 8-bit WAV samples are unsigned with silence at 128: 128 becomes 0, 255 becomes 32512 and 0
      // becomes -32768.
      return static_cast<int16_t>((static_cast<int>(static_cast<unsigned char>(b[at])) - 128) << 8);
    case 16:
      return static_cast<int16_t>(Le(b, at, 2));
    case 32: {
      // Format 3 is IEEE float; 32-bit integer samples are refused.
      if (f.format != 3) return std::nullopt;
      const uint32_t raw = Le(b, at, 4);
      float v;
      std::memcpy(&v, &raw, 4);
      // Clamped first, because converting a float beyond the int16_t range is undefined.
      v = v > 1 ? 1 : v < -1 ? -1 : v;
      return static_cast<int16_t>(v * 32767);
    }
    default:
      return std::nullopt;
  }
}

// Returns an error text, or empty when `clip` was filled.
std::string DecodeWav(const std::string& b, AudioClip& clip) {
  WavFormat f;
  // Skips the RIFF id, the file size and the WAVE id; Decode has already checked that these 12
  // bytes exist.
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string id = b.substr(at, 4);
    const size_t size = Le(b, at + 4, 4), body = at + 8;
    // The loop condition guarantees body <= b.size(), so this subtraction cannot wrap.
    if (size > b.size() - body) return "a chunk runs past the end of the file";
    if (id == "fmt " && size >= 16) {
      f = {static_cast<int>(Le(b, body, 2)), static_cast<int>(Le(b, body + 2, 2)), static_cast<int>(Le(b, body + 4, 4)),
           static_cast<int>(Le(b, body + 14, 2))};
    } else if (id == "data") {
      // The format chunk has to come before the data; otherwise `f` is still all zeros and the
      // file is refused here.
      if ((f.format != 1 && f.format != 3) || f.channels < 1 || f.channels > 2 || f.rate <= 0)
        return "unsupported WAV format";
      const size_t step = static_cast<size_t>(f.bits / 8);
      if (step == 0) return "unsupported WAV sample size";
      // A trailing partial sample is dropped. A 24-bit file gets this far with a step of 3 and is
      // then refused by WavSample.
      for (size_t s = body; s + step <= body + size; s += step) {
        auto sample = WavSample(b, s, f);
        if (!sample) return "unsupported WAV sample size";
        clip.samples.push_back(*sample);
      }
      clip.channels = f.channels;
      clip.frequency = f.rate;
      return {};
    }
    // RIFF chunks are padded to an even length, so a 5-byte chunk takes up 6 bytes.
    at = body + size + (size & 1);
  }
  return "no sound data";
}

std::string DecodeOgg(const std::string& b, AudioClip& clip) {
  int channels = 0, rate = 0;
  short* out = nullptr;
  const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(b.data()), static_cast<int>(b.size()),
                                              &channels, &rate, &out);
  if (frames < 0 || !out) return "damaged Ogg Vorbis data";
  if (channels < 1 || channels > 2) {
    std::free(out);
    return "unsupported channel count";
  }
  // The decoder counts frames per channel, hence the multiplication. It allocated `out` with
  // malloc, so the buffer is copied and then freed here.
  clip.samples.assign(out, out + static_cast<size_t>(frames) * static_cast<size_t>(channels));
  std::free(out);
  clip.channels = channels;
  clip.frequency = rate;
  return {};
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(const std::string& bytes, const std::string& name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  // This text stands when neither signature matches; a decoder replaces it with its own error, or
  // with an empty string on success.
  std::string error = "not a WAV or Ogg Vorbis file";
  if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0)
    error = DecodeWav(bytes, *clip);
  else if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0)
    error = DecodeOgg(bytes, *clip);
  if (!error.empty()) {
    log::Warning("Sound '{}' cannot be played: {}", name, error);
    return nullptr;
  }
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& relativePath) {
  auto cached = Cache().find(relativePath);
  if (cached != Cache().end()) return cached->second;
  auto bytes = files::ReadAll(files::Join(Paths::ReadOnlyDataPath(), relativePath));
  if (!bytes) {
    log::Warning("Sound '{}' not found in the data folder", relativePath);
    return nullptr;
  }
  auto clip = Decode(*bytes, relativePath);
  // Failures are not cached, so a later Load of the same path reads the file again and warns
  // again.
  if (clip) Cache()[relativePath] = clip;
  return clip;
}

// Clips still held elsewhere live on, but the next Load of their path creates a separate object.
void AudioClip::ClearCache() { Cache().clear(); }

float AudioClip::length() const {
  // Counts frames, not samples: 88200 stereo samples at 44100 Hz last one second.
  return frequency > 0 ? static_cast<float>(sampleFrames()) / static_cast<float>(frequency) : 0;
}

std::vector<int16_t> AudioClip::MonoSamples() const {
  if (channels == 1) return samples;
  std::vector<int16_t> mono(static_cast<size_t>(sampleFrames()));
  for (size_t i = 0; i < mono.size(); ++i) {
    // Summed as int because two 16-bit samples can exceed the range: 30000 + 30000 averages back
    // to 30000.
    int sum = 0;
    for (int c = 0; c < channels; ++c) sum += samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)];
    mono[i] = static_cast<int16_t>(sum / channels);
  }
  return mono;
}

void AudioClip::Read(FieldReader& f, const char* name, std::shared_ptr<AudioClip>& clip) {
  // Starting from the current name makes an absent field load the same path again, while an
  // authored empty path clears the clip.
  std::string path = clip ? clip->name : "";
  f(name, path);
  clip = path.empty() ? nullptr : Load(path);
}

}  // namespace engine
