// Decimal: exact sums of till money, numeric equality, parsing and the till's text patterns.
#include "engine/core/decimal.h"

#include <gtest/gtest.h>

using engine::Decimal;

namespace {

// value() throws on text that does not parse, so a mistyped number fails the test instead of
// comparing as zero.
Decimal D(const char* text) { return Decimal::Parse(text).value(); }

TEST(Decimal, FloatPricesEnterAtSevenDigitsAndAddExactly) {
  Decimal bill;
  bill += Decimal::FromFloat(2.49f);
  EXPECT_EQ(bill, D("2.49"));
  // With the first price this makes 100 additions of 2.49, so the sum must be exactly 249.
  for (int i = 0; i < 99; ++i) bill += Decimal::FromFloat(2.49f);
  EXPECT_EQ(bill, D("249"));  // a float sum would drift off the cent
  EXPECT_EQ(Decimal::FromFloat(0.1f) + Decimal::FromFloat(0.2f), D("0.3"));
  EXPECT_EQ(Decimal::FromFloat(1.6f).Format("0.0#"), "1.6");
  // The nearest float is 12345.669921875; rounding to seven digits brings back the price as
  // written.
  EXPECT_EQ(Decimal::FromFloat(12345.67f), D("12345.67"));
}

TEST(Decimal, EqualityIsNumericAndTruncationGoesTowardZero) {
  EXPECT_EQ(D("1.5"), D("1.50"));
  EXPECT_LT(D("12.3"), D("12.30001"));
  EXPECT_EQ(D("12.99").Truncate(), 12);
  // Rounding down would give -13 here; truncation just drops the fraction.
  EXPECT_EQ(D("-12.99").Truncate(), -12);
  EXPECT_EQ((D("5") - D("5.25")).Abs(), D("0.25"));
}

TEST(Decimal, ParsesWithAPointAndRefusesOtherText) {
  const struct {
    const char* text;
    const char* value;  // nullptr: does not parse
  } cases[] = {{"12.3", "12.3"}, {"0", "0"}, {".5", "0.5"}, {"5.", "5"}, {"-0.05", "-0.05"},
               {".", nullptr},   {"", nullptr}, {"1,5", nullptr}, {"1.2.3", nullptr}, {"abc", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = Decimal::Parse(c.text);
    // Has to be an ASSERT: it ends the test before an empty result is read below.
    ASSERT_EQ(parsed.has_value(), c.value != nullptr);
    if (c.value) {
      EXPECT_EQ(*parsed, D(c.value));
    }
  }
  EXPECT_EQ(Decimal::ParseOrZero("x"), Decimal{});
}

// In a pattern 0 is a digit that is written even when it is zero, and # one that is written when
// needed. So 0.99 under "###.00" has no leading zero, and 0.50 under "0.0#" loses its last one.
// Surplus decimals are rounded with halves going up, 0.125 to 0.13, and a # before the point does
// not limit the whole part.
TEST(Decimal, TheTillsPatterns) {
  const struct {
    const char* value;
    const char* pattern;
    const char* text;
  } cases[] = {
      {"12.34", "####0.00", "12.34"}, {"0", "####0.00", "0.00"},     {"1.5", "####0.00", "1.50"},
      {"0", "####0.0", "0.0"},        {"78.66", "#####0.00", "78.66"}, {"0.05", "0.0#", "0.05"},
      {"0.5", "0.0#", "0.5"},         {"0.50", "0.0#", "0.5"},        {"0.125", "0.0#", "0.13"},
      {"12", "###.00", "12.00"},      {"0.99", "###.00", ".99"},      {"0.5", "###.00", ".50"},
      {"123456.789", "####0.00", "123456.79"}, {"-2.5", "####0.00", "-2.50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " " + c.pattern);
    EXPECT_EQ(D(c.value).Format(c.pattern), c.text);
  }
}

}  // namespace
