// The wall clock and the binary date form.
#include "engine/core/local_clock.h"

#include <charconv>
#include <chrono>
#include <ctime>

namespace engine {

namespace {
// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr uint64_t kKindMask = 0xC000'0000'0000'0000ull;
constexpr uint64_t kKindLocal = 0x8000'0000'0000'0000ull;

std::optional<int64_t> fixedNow;
int64_t fixedOffset = 0;

int64_t SystemOffsetTicks() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int64_t>(local.tm_gmtoff) * LocalClock::kTicksPerSecond;
}
}  // namespace

int64_t LocalClock::NowTicks() {
  if (fixedNow) return *fixedNow;
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  const int64_t utc = kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
  return utc + SystemOffsetTicks();
}

int64_t LocalClock::UtcOffsetTicks() { return fixedNow ? fixedOffset : SystemOffsetTicks(); }

void LocalClock::SetFixed(int64_t localTicks, int64_t utcOffsetTicks) {
  fixedNow = localTicks;
  fixedOffset = utcOffsetTicks;
}

void LocalClock::Advance(int64_t ticks) {
  if (!fixedNow) SetFixed(NowTicks(), UtcOffsetTicks());
  *fixedNow += ticks;
}

void LocalClock::Release() {
  fixedNow.reset();
  fixedOffset = 0;
}

std::string LocalClock::ToBinaryText(int64_t localTicks) {
  int64_t utc = localTicks - UtcOffsetTicks();
  // A local time near the start of the range whose UTC would fall before it wraps, as the form does.
  if (utc < 0) utc += static_cast<int64_t>(kTicksMask) + 1;
  const uint64_t bits = static_cast<uint64_t>(utc) | kKindLocal;
  return std::to_string(static_cast<int64_t>(bits));
}

std::optional<int64_t> LocalClock::FromBinaryText(const std::string& text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end || text.empty()) return std::nullopt;
  const uint64_t bits = static_cast<uint64_t>(value);
  const int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
  if (ticks > kMaxTicks) return std::nullopt;
  const uint64_t kind = bits & kKindMask;
  // Unspecified times are taken as local; UTC and local ones are moved to local time.
  const int64_t local = kind == 0 ? ticks : ticks + UtcOffsetTicks();
  if (local < 0 || local > kMaxTicks) return std::nullopt;
  return local;
}

}  // namespace engine
