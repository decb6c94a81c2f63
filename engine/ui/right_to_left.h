// Right-to-left text: Arabic letters joined into their presentation forms and a logical string
// put into visual (left-to-right drawing) order, line by line.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RightToLeftOptions {
  bool showTashkeel = true;     // keep the diacritics; otherwise they are removed
  bool useHinduNumbers = true;  // show 0-9 as Eastern Arabic digits
};

// The text as drawn from left to right. A line's direction follows its first strong letter,
// so a line of Latin text stays as it is.
std::string ShapeRightToLeft(const std::string& utf8, RightToLeftOptions options = {});

// Whether a text's first strong letter reads right to left (the paragraph direction shaping gives it).
bool StartsRightToLeft(std::string_view utf8);

// A word's direction as the line ordering sees it: its first strong letter's; digits, signs and
// punctuation alone are neutral.
enum class WordDirection { Neutral, LeftToRight, RightToLeft };
WordDirection DirectionOfWord(std::string_view utf8);

// The words of a right-to-left line, given in drawing order or in reading order, as indices in the
// other order: all reversed, except that a run of left-to-right words (with the neutral words
// between them) keeps its own order. Applied twice it gives the first order back.
std::vector<size_t> SwapRightToLeftOrder(const std::vector<WordDirection>& words);

// A right-to-left paragraph's words in drawing order (each alone `widths[i]` wide, `space` between
// two), broken into lines of at most `maxWidth` in reading order, so that a left-to-right phrase
// split over two lines keeps its first words on the upper one. Each line lists its words'
// indices in drawing order, top line first; a word wider than a line stands on its own.
std::vector<std::vector<size_t>> BreakRightToLeftLines(const std::vector<WordDirection>& words,
                                                       const std::vector<float>& widths, float space,
                                                       float maxWidth);

}  // namespace engine
