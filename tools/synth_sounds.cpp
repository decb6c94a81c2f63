// synth_sounds: writes the game's sounds as 16-bit mono WAV files from their recipes
// (assets/sounds/sounds.json), so the sounds are reviewable text and no recording is shipped.
// A note is [hz, seconds] or [hz, seconds, hz at its end] for a glide; "noise" is white noise
// (its frequency unused); "repeat" plays the notes that many times.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

float Wave(const std::string& shape, double phase, uint32_t& noise) {  // phase in cycles
  if (shape == "noise") {
    noise = noise * 1664525u + 1013904223u;  // a fixed sequence, so builds are reproducible
    return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  const double t = phase - std::floor(phase);
  if (shape == "triangle") return static_cast<float>(4 * std::abs(t - 0.5) - 1);
  if (shape == "square") return t < 0.5 ? 0.6f : -0.6f;
  return static_cast<float>(std::sin(2 * std::numbers::pi * t));
}

void PutLe(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate) {
  std::ofstream out(path, std::ios::binary);
  const auto data = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  PutLe(out, 36 + data, 4);
  out.write("WAVEfmt ", 8);
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, static_cast<uint32_t>(rate), 4);
  PutLe(out, static_cast<uint32_t>(rate * 2), 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  out.write("data", 4);
  PutLe(out, data, 4);
  for (int16_t s : samples) PutLe(out, static_cast<uint16_t>(s), 2);
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: synth_sounds RECIPES.json OUTPUT_DIR\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  const auto recipes = nlohmann::json::parse(in, nullptr, false);
  if (recipes.is_discarded() || !recipes.contains("sounds")) {
    std::cerr << "synth_sounds: " << argv[1] << " is not a sound recipe file\n";
    return 1;
  }
  const int rate = recipes.value("sampleRate", 22050);
  for (const auto& sound : recipes["sounds"]) {
    const std::string shape = sound.value("wave", "sine");
    const double volume = sound.value("volume", 0.5), decay = sound.value("decay", 8.0);
    const int repeat = sound.value("repeat", 1);
    uint32_t noise = 22222u;
    std::vector<int16_t> samples;
    for (int r = 0; r < repeat; ++r)
      for (const auto& note : sound["notes"]) {
        const double hz = note.at(0).get<double>(), seconds = note.at(1).get<double>();
        const double endHz = note.size() > 2 ? note.at(2).get<double>() : hz;
        const int count = static_cast<int>(seconds * rate);
        for (int i = 0; i < count; ++i) {
          const double t = static_cast<double>(i) / rate;
          const double envelope = std::min(1.0, t / 0.004) * std::exp(-decay * t) * std::min(1.0, (seconds - t) / 0.01);
          // The phase of a linear glide: the integral of its frequency.
          const double phase = hz * t + (endHz - hz) * t * t / (2 * seconds);
          const float value = hz > 0 ? Wave(shape, phase, noise) : 0.0f;
          samples.push_back(static_cast<int16_t>(std::lround(32767 * volume * envelope * value)));
        }
      }
    const std::string path = std::string(argv[2]) + "/" + sound.at("file").get<std::string>();
    if (!WriteWav(path, samples, rate)) {
      std::cerr << "synth_sounds: cannot write " << path << "\n";
      return 1;
    }
  }
  return 0;
}
