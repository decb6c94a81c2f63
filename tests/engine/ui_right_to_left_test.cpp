// Right-to-left shaping: Arabic joining forms, visual order, digits and diacritics, and the line
// breaking of a paragraph that mixes directions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

namespace {
// A shaped paragraph broken into lines of `perLine` words (each one unit wide, no space), as the
// words each line draws from left to right.
std::vector<std::vector<std::string>> Broken(const std::string& logical, float perLine) {
  const std::string drawn = ShapeRightToLeft(logical, {.useHinduNumbers = false});
  std::vector<std::string> words;
  for (size_t start = 0;;) {
    const size_t end = drawn.find(' ', start);
    words.push_back(drawn.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::vector<engine::WordDirection> directions;
  for (const std::string& w : words) directions.push_back(engine::DirectionOfWord(w));
  std::vector<std::vector<std::string>> lines;
  for (const auto& line : engine::BreakRightToLeftLines(directions, std::vector<float>(words.size(), 1.0f), 0, perLine)) {
    lines.emplace_back();
    for (size_t i : line) lines.back().push_back(words[i]);
  }
  return lines;
}
std::string Shaped(const std::string& word) { return ShapeRightToLeft(word, {.useHinduNumbers = false}); }
}  // namespace

TEST(UiRightToLeft, AMixedParagraphBreaksInReadingOrder) {
  const std::string hello = "مرحبا", visitors = "بالزوار", bank = "بنك";
  using Lines = std::vector<std::vector<std::string>>;
  // A left-to-right phrase split over two lines keeps its first words on the upper one, each
  // line drawn with the phrase left to right and the Arabic to its right.
  EXPECT_EQ(Broken(hello + " One Two Three " + visitors, 2),
            (Lines{{"One", Shaped(hello)}, {"Two", "Three"}, {Shaped(visitors)}}));
  EXPECT_EQ(Broken(hello + " One Two Three " + visitors, 3),
            (Lines{{"One", "Two", Shaped(hello)}, {Shaped(visitors), "Three"}}));
  // All Arabic: the first word on the top line, at its right end.
  EXPECT_EQ(Broken(hello + " " + bank + " " + visitors, 2), (Lines{{Shaped(bank), Shaped(hello)}, {Shaped(visitors)}}));
  // A number inside a phrase stays with it; on one line the drawing order is as shaped.
  EXPECT_EQ(Broken(hello + " Level 5 Pro " + bank, 9), (Lines{{Shaped(bank), "Level", "5", "Pro", Shaped(hello)}}));
  // Latin alone reads left to right, top line first.
  EXPECT_EQ(Broken("One Two Three", 2), (Lines{{"One", "Two"}, {"Three"}}));
}
