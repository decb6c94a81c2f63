// LocalClock: the device's wall clock as 100-ns ticks since 0001-01-01 00:00 in local time, and
// the 64-bit binary date form (UTC ticks in the low 62 bits, the kind of time in the top two).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class LocalClock {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  // 9999-12-31 23:59:59.9999999, the last tick the form can name.
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

  // Local time now; the fixed clock while one is set.
  static int64_t NowTicks();
  // Local time minus UTC now, in ticks.
  static int64_t UtcOffsetTicks();
  // Tests and scripts fix the clock (local ticks, offset to UTC) and move it on by hand.
  static void SetFixed(int64_t localTicks, int64_t utcOffsetTicks = 0);
  static void Advance(int64_t ticks);
  static void Release();

  // The binary form of a local time, as the decimal text of the signed value (negative: the kind
  // bits read 10 for local).
  static std::string ToBinaryText(int64_t localTicks);
  // Back to local ticks; nothing when the text is not a whole number or names no valid date.
  static std::optional<int64_t> FromBinaryText(const std::string& text);
};

}  // namespace engine
