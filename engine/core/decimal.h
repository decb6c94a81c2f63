// Decimal: an exact signed base-10 number (a 128-bit coefficient and a scale of 0 to 28) for money
// at the supermarket's till, where binary floats would leave 0.01 short after a few notes.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Decimal {
 public:
  Decimal() = default;
  static Decimal FromInt(int64_t value) { return Decimal(value, 0); }
  // A float rounded to 7 significant digits, so a price of 2.49f enters as exactly 2.49.
  static Decimal FromFloat(float value);
  // Digits with an optional sign and "." as the decimal point; anything else is none.
  static std::optional<Decimal> Parse(std::string_view text);
  // As Parse, with text that does not parse counting as 0.
  static Decimal ParseOrZero(std::string_view text) { return Parse(text).value_or(Decimal{}); }

  Decimal operator+(const Decimal& other) const;
  Decimal operator-(const Decimal& other) const;
  Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
  Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
  Decimal Abs() const { return Decimal(coefficient_ < 0 ? -coefficient_ : coefficient_, scale_); }
  // Numeric comparison: 1.5 equals 1.50.
  int Compare(const Decimal& other) const;
  bool operator==(const Decimal& other) const { return Compare(other) == 0; }
  bool operator<(const Decimal& other) const { return Compare(other) < 0; }
  bool operator>(const Decimal& other) const { return Compare(other) > 0; }
  bool operator<=(const Decimal& other) const { return Compare(other) <= 0; }
  bool operator>=(const Decimal& other) const { return Compare(other) >= 0; }
  // Toward zero.
  int64_t Truncate() const;

  // A custom numeric pattern such as "####0.00", "0.0#" or "###.00": each "0" is a digit always
  // written, each "#" a digit written only when it carries value; the value is rounded half away
  // from zero to the pattern's fraction digits.
  std::string Format(std::string_view pattern) const;

 private:
  Decimal(__int128 coefficient, int scale) : coefficient_(coefficient), scale_(scale) {}
  static Decimal Rescaled(const Decimal& d, int scale);

  __int128 coefficient_ = 0;
  int scale_ = 0;
};

}  // namespace engine
