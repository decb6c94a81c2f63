// AudioClip: a decoded sound (16-bit samples) loaded from a WAV or Ogg Vorbis file under assets/.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FieldReader;

class AudioClip {
 public:
  std::string name;  // the path it was loaded from, relative to the data folder
  int channels = 1;
  int frequency = 44100;
  std::vector<int16_t> samples;  // interleaved

  // Loads (once; later calls share it) a clip by its path under the read-only data folder.
  // nullptr and a log line when the file is missing or not a sound we can read.
  static std::shared_ptr<AudioClip> Load(const std::string& relativePath);
  // Decodes bytes of a WAV (8/16-bit PCM or 32-bit float) or Ogg Vorbis file.
  static std::shared_ptr<AudioClip> Decode(const std::string& bytes, const std::string& name);
  static void ClearCache();
  // Reads a clip authored by its path under `name`; an absent field keeps `clip` as it is.
  static void Read(FieldReader& f, const char* name, std::shared_ptr<AudioClip>& clip);

  float length() const;  // seconds
  int sampleFrames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  // The clip folded to one channel, for sounds placed in the world.
  std::vector<int16_t> MonoSamples() const;
};

}  // namespace engine
