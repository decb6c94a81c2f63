// Decimal's parsing, arithmetic and custom-pattern text.
#include "engine/core/decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
// Holds a number as coefficient / 10^scale, so 2.49 is 249 with scale 2, and does its arithmetic
// on integers. FromFloat and Parse turn their input into that pair. Addition, subtraction and
// Compare first bring both sides to the larger scale through Rescaled, and results keep that
// scale, trailing zeros included. Format works on the magnitude, rounds it, then builds the whole
// and fraction digits separately and adds the sign last.
constexpr int kMaxScale = 28;

__int128 Pow10(int n) {
  __int128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// Expects v >= 0, since a negative value would skip the loop and give empty text; Format passes
// magnitudes.
std::string Digits(__int128 v) {
  if (v == 0) return "0";
  std::string s;
  while (v > 0) {
    s.push_back(static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  }
  std::reverse(s.begin(), s.end());
  return s;
}
}  // namespace

Decimal Decimal::FromFloat(float value) {
  // NaN and infinity have no decimal form and become 0.
  if (!std::isfinite(value)) return {};
  char sci[64];
  std::snprintf(sci, sizeof sci, "%.6e", static_cast<double>(value));  // 7 significant digits
  const bool negative = sci[0] == '-';
  const size_t e = std::string_view(sci).find('e');
  std::string mantissa;
  for (size_t i = negative ? 1 : 0; i < e; ++i)
    if (sci[i] != '.') mantissa.push_back(sci[i]);
  const int exponent = std::atoi(sci + e + 1);
  // value = mantissa * 10^(exponent - 6)
  int scale = 6 - exponent;
  __int128 coefficient = 0;
  for (char c : mantissa) coefficient = coefficient * 10 + (c - '0');
  // Large values have no fraction left: 1.5e9 gives scale -3, so 1500000 is multiplied by 1000 and
  // the scale returns to 0.
  if (scale < 0) {
    coefficient *= Pow10(-scale);
    scale = 0;
  }
  while (scale > 0 && coefficient % 10 == 0) {
    coefficient /= 10;
    --scale;
  }
  // Too small to hold even after the zeros are dropped, as 1e-30 would need scale 30; it becomes
  // 0.
  if (scale > kMaxScale) return {};
  return Decimal(negative ? -coefficient : coefficient, scale);
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  bool negative = false;
  if (text.front() == '-' || text.front() == '+') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  __int128 coefficient = 0;
  int scale = 0, digits = 0;
  bool point = false;
  for (char c : text) {
    if (c == '.') {
      if (point) return std::nullopt;
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    // Leading zeros do not count, so "007.50" has three digits. More than 29 are refused, which
    // keeps the coefficient within 128 bits.
    if (coefficient != 0 || c != '0') ++digits;
    if (digits > kMaxScale + 1) return std::nullopt;
    if (point) {
      if (scale == kMaxScale) continue;  // digits beyond the scale are dropped
      ++scale;
    }
    coefficient = coefficient * 10 + (c - '0');
  }
  if (digits == 0 && coefficient == 0) {
    // "0", "0.0" and "." are zero only when some digit was given.
    bool any = false;
    for (char c : text) any |= c >= '0' && c <= '9';
    if (!any) return std::nullopt;
  }
  return Decimal(negative ? -coefficient : coefficient, scale);
}

// Only ever raises the scale, leaving the value as it was: 1.5 is 15 with scale 1 and becomes 150
// with scale 2. A smaller scale returns d unchanged, so no digits are lost.
Decimal Decimal::Rescaled(const Decimal& d, int scale) {
  if (scale <= d.scale_) return d;
  return Decimal(d.coefficient_ * Pow10(scale - d.scale_), scale);
}

Decimal Decimal::operator+(const Decimal& other) const {
  const int scale = std::max(scale_, other.scale_);
  return Decimal(Rescaled(*this, scale).coefficient_ + Rescaled(other, scale).coefficient_, scale);
}

Decimal Decimal::operator-(const Decimal& other) const {
  const int scale = std::max(scale_, other.scale_);
  return Decimal(Rescaled(*this, scale).coefficient_ - Rescaled(other, scale).coefficient_, scale);
}

int Decimal::Compare(const Decimal& other) const {
  const int scale = std::max(scale_, other.scale_);
  const __int128 a = Rescaled(*this, scale).coefficient_, b = Rescaled(other, scale).coefficient_;
  return a < b ? -1 : a > b ? 1 : 0;
}

// Integer division drops the fraction for either sign: -2.99 is -299 / 100, which gives -2.
int64_t Decimal::Truncate() const { return static_cast<int64_t>(coefficient_ / Pow10(scale_)); }

std::string Decimal::Format(std::string_view pattern) const {
  const size_t dot = pattern.find('.');
  const std::string_view whole = pattern.substr(0, dot);
  const std::string_view fraction = dot == std::string_view::npos ? std::string_view{} : pattern.substr(dot + 1);
  const int minWhole = static_cast<int>(std::count(whole.begin(), whole.end(), '0'));
  const int minFraction = static_cast<int>(std::count(fraction.begin(), fraction.end(), '0'));
  const int maxFraction = static_cast<int>(fraction.size());

  // Round half away from zero to maxFraction digits.
  __int128 magnitude = coefficient_ < 0 ? -coefficient_ : coefficient_;
  int scale = scale_;
  if (scale > maxFraction) {
    const __int128 divisor = Pow10(scale - maxFraction);
    const __int128 rest = magnitude % divisor;
    magnitude /= divisor;
    // 2.345 under "0.00" has divisor 10 and rest 5, so 234 becomes 235. Working on the magnitude
    // makes -2.345 round to -2.35 in the same way.
    if (rest * 2 >= divisor) ++magnitude;
    scale = maxFraction;
  }
  const __int128 unit = Pow10(scale);
  std::string intDigits = Digits(magnitude / unit);
  std::string fracDigits = Digits(magnitude % unit);
  // Restores zeros lost after the point: 2.05 leaves 5 as its fraction, which must read "05".
  fracDigits.insert(0, static_cast<size_t>(scale) - std::min(fracDigits.size(), static_cast<size_t>(scale)), '0');
  if (scale == 0) fracDigits.clear();
  // Pads to the pattern's full width, then trims zeros down to the required digits: under "0.0#",
  // 1.5 goes from "50" to "5".
  fracDigits.resize(static_cast<size_t>(maxFraction), '0');
  while (static_cast<int>(fracDigits.size()) > minFraction && fracDigits.back() == '0') fracDigits.pop_back();
  // Without a "0" before the point, a lone zero is left out: 0.5 under "###.00" reads ".50".
  if (intDigits == "0" && minWhole == 0) intDigits.clear();
  if (static_cast<int>(intDigits.size()) < minWhole)
    intDigits.insert(0, static_cast<size_t>(minWhole) - intDigits.size(), '0');

  // Tested after rounding, so -0.001 under "0.00" reads "0.00" without a minus sign.
  const bool zero = magnitude == 0;
  std::string out = coefficient_ < 0 && !zero ? "-" : "";
  out += intDigits;
  if (!fracDigits.empty()) {
    out += '.';
    out += fracDigits;
  }
  // A zero under a pattern such as "###" leaves no digits at all, so it is written as "0".
  if (out.empty() || out == "-") return "0";
  return out;
}

}  // namespace engine
