// Builds small WAV files in memory for the audio tests.
#pragma once
#include <cstdint>
#include <string>

namespace testing_support {

inline void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A PCM WAV of `frames` frames of a constant sample value.
inline std::string MakeWav(int channels, int rate, int bits, int frames, int sample = 1000) {
  const uint32_t dataSize = static_cast<uint32_t>(frames * channels * bits / 8);
  std::string w = "RIFF";
  PutLe(w, 36 + dataSize, 4);
  w += "WAVEfmt ";
  PutLe(w, 16, 4);
  PutLe(w, 1, 2);
  PutLe(w, static_cast<uint32_t>(channels), 2);
  PutLe(w, static_cast<uint32_t>(rate), 4);
  PutLe(w, static_cast<uint32_t>(rate * channels * bits / 8), 4);
  PutLe(w, static_cast<uint32_t>(channels * bits / 8), 2);
  PutLe(w, static_cast<uint32_t>(bits), 2);
  w += "data";
  PutLe(w, dataSize, 4);
  for (int i = 0; i < frames * channels; ++i) PutLe(w, bits == 8 ? static_cast<uint32_t>(128 + sample / 256) : static_cast<uint32_t>(sample), bits / 8);
  return w;
}

}  // namespace testing_support
