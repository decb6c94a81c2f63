// Right-to-left shaping: Arabic joining forms, visual order, digits and diacritics.
#include <gtest/gtest.h>

#include "engine/ui/right_to_left.h"
#include "engine/ui/utf8.h"

using engine::DecodeUtf8;
using engine::ShapeRightToLeft;

TEST(UiRightToLeft, ArabicIsJoinedIntoPresentationFormsInVisualOrder) {
  // "salam": seen, lam, alef, meem. Seen joins the lam; lam and alef become one ligature; the
  // alef does not join forward, so meem stands alone. Drawn left to right: meem, lam-alef, seen.
  std::u32string shaped = DecodeUtf8(ShapeRightToLeft("سلام"));
  EXPECT_EQ(shaped, (std::u32string{0xFEE1, 0xFEFC, 0xFEB3}));

  // "bank" (ba, nun, kaf): initial, medial, final forms, reversed.
  EXPECT_EQ(DecodeUtf8(ShapeRightToLeft("بنك")), (std::u32string{0xFEDA, 0xFEE8, 0xFE91}));
}

TEST(UiRightToLeft, DigitsDiacriticsAndLatinText) {
  // Digits become Eastern Arabic ones and keep their own left-to-right order.
  std::u32string withDigits = DecodeUtf8(ShapeRightToLeft("م 12"));
  EXPECT_EQ(withDigits, (std::u32string{0x0661, 0x0662, ' ', 0xFEE1}));
  EXPECT_EQ(DecodeUtf8(ShapeRightToLeft("م 12", {.showTashkeel = true, .useHinduNumbers = false})),
            (std::u32string{'1', '2', ' ', 0xFEE1}));

  const std::string withFatha = "مَ";  // meem with a fatha
  EXPECT_EQ(DecodeUtf8(ShapeRightToLeft(withFatha)).size(), 2u);
  EXPECT_EQ(DecodeUtf8(ShapeRightToLeft(withFatha, {.showTashkeel = false})), (std::u32string{0xFEE1}));

  EXPECT_EQ(ShapeRightToLeft("Level 5", {.useHinduNumbers = false}), "Level 5");
  EXPECT_EQ(ShapeRightToLeft(""), "");
}

TEST(UiRightToLeft, EachLineIsShapedOnItsOwn) {
  std::u32string shaped = DecodeUtf8(ShapeRightToLeft("بنك\nسلام"));
  EXPECT_EQ(shaped, (std::u32string{0xFEDA, 0xFEE8, 0xFE91, '\n', 0xFEE1, 0xFEFC, 0xFEB3}));
}

TEST(UiRightToLeft, MalformedUtf8IsReplacedNotPassedOn) {
  std::string bad = "\xD9";  // a lead byte with nothing after it
  bad += "ب";
  std::u32string shaped = DecodeUtf8(ShapeRightToLeft(bad, {.useHinduNumbers = false}));
  ASSERT_EQ(shaped.size(), 2u);
  EXPECT_TRUE(shaped[0] == 0xFFFD || shaped[1] == 0xFFFD);
}
