// xoshiro256** seeded through splitmix64.
#include "engine/core/random.h"

#include <chrono>

namespace engine {

namespace {
using State = uint64_t[4];
// One global generator serves Random, while each RandomStream keeps its own state, so draws from
// one do not move the other. InitState records the seed and raises a count; a stream checks that
// count before each draw and reseeds itself when it has changed. SplitMix spreads a seed over the
// state words, and Next advances either kind of state.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
void Seed(State& s, uint64_t seed) {
  // Each call advances the local seed, so the four words differ and cannot all be zero, a state
  // Next would never leave.
  for (auto& w : s) w = SplitMix(seed);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
uint64_t Next(State& s) {
  const uint64_t result = Rotl(s[1] * 5, 7) * 9;
  const uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}
int IntIn(State& s, int min, int max) {
  // An empty range takes no draw, so the sequence stays where it was.
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  // With a span of 10 the limit is a multiple of 10, and the 6 highest values are drawn again.
  do r = Next(s);
  while (r >= limit);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}
// The top 24 bits fit a float exactly, and dividing by 2^24 - 1 makes 1.0 reachable.
float Unit(State& s) { return static_cast<float>(Next(s) >> 40) / static_cast<float>((1u << 24) - 1); }

// The last seed given, and how many times one was, so streams know when to start again.
struct Seeding {
  uint64_t seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // Starting at 1 makes a new stream, whose seeding_ is 0, seed itself at its first draw.
  uint64_t count = 1;
  State global;
  Seeding() { Seed(global, seed); }
};
Seeding& Current() {
  static Seeding seeding;
  return seeding;
}
}  // namespace

void Random::InitState(uint64_t seed) {
  Seeding& c = Current();
  c.seed = seed;
  // The count rises even for a repeated seed, so streams restart then too.
  ++c.count;
  Seed(c.global, seed);
}

uint64_t Random::NextBits() { return Next(Current().global); }
int Random::Range(int min, int max) { return IntIn(Current().global, min, max); }
float Random::value() { return Unit(Current().global); }
float Random::Range(float min, float max) { return min + (max - min) * value(); }

void RandomStream::Follow() {
  const Seeding& c = Current();
  if (seeding_ == c.count) return;
  // SplitMix changes its argument, so it gets a copy and id_ stays intact for later seedings.
  uint64_t mix = id_;
  Seed(s_, c.seed ^ SplitMix(mix));
  seeding_ = c.count;
}

uint64_t RandomStream::NextBits() {
  Follow();
  return Next(s_);
}
int RandomStream::Range(int min, int max) {
  Follow();
  return IntIn(s_, min, max);
}
float RandomStream::value() {
  Follow();
  return Unit(s_);
}
float RandomStream::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
