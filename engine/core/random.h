// Random: the game's seedable random source (xoshiro256**), the same sequence on every platform.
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

}  // namespace engine
