// Random: the game's seedable random source (xoshiro256**), the same sequence on every platform.
// RandomStream: a source of its own for one system, so draws elsewhere never shift its sequence.
#pragma once
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  // Integer in [min, max); min when max <= min.
  static int Range(int min, int max);
  // Float in [min, max], both ends included.
  static float Range(float min, float max);
  // Float in [0, 1].
  static float value();
  static uint64_t NextBits();
};

// Starts from the game's seed mixed with its id, and starts again from there after every
// Random::InitState, so a seeded game replays each stream whatever the other systems drew. Ranges
// behave as Random's.
class RandomStream {
 public:
  explicit RandomStream(uint64_t id) : id_(id) {}
  int Range(int min, int max);
  float Range(float min, float max);
  float value();
  uint64_t NextBits();

 private:
  void Follow();  // starts again after a new seeding

  uint64_t id_;
  uint64_t seeding_ = 0;  // the InitState this state follows; 0 before the first draw
  uint64_t s_[4] = {};
};

}  // namespace engine
