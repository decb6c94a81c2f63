// Right-to-left shaping through FriBidi (bidi reordering with Arabic joining and ligatures).
#include "engine/ui/right_to_left.h"

#include <fribidi.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/ui/utf8.h"

namespace engine {

namespace {

// Shapes text for drawing and orders words for wrapping. Shaping decodes to code points, filters
// diacritics and digits, then passes each newline-separated piece through FriBidi on its own.
// Wrapping works on word indices: it turns drawing order into reading order, fills lines greedily,
// then turns each line back with the same swap, which is its own inverse.
bool IsTashkeel(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

std::u32string Prepare(const std::u32string& text, const RightToLeftOptions& options) {
  std::u32string out;
  for (char32_t c : text) {
    if (!options.showTashkeel && IsTashkeel(c)) continue;
    // Digits keep their offset from zero: '7' becomes 0x0660 + 7 = 0x0667.
    out.push_back(options.useHinduNumbers && c >= '0' && c <= '9' ? 0x0660 + (c - '0') : c);
  }
  return out;
}

std::u32string ShapeLine(const std::u32string& line) {
  if (line.empty()) return line;
  std::vector<FriBidiChar> logical(line.begin(), line.end());
  std::vector<FriBidiChar> visual(logical.size() + 1, 0);
  // ON fixes no direction beforehand, so the library takes it from the line's content. If the call
  // fails, the line is returned unshaped.
  FriBidiParType direction = FRIBIDI_PAR_ON;
  if (!fribidi_log2vis(logical.data(), static_cast<FriBidiStrIndex>(logical.size()), &direction, visual.data(),
                       nullptr, nullptr, nullptr))
    return line;
  std::u32string out;
  for (size_t i = 0; i < logical.size(); ++i)
    if (visual[i] != 0xFEFF) out.push_back(static_cast<char32_t>(visual[i]));  // ligatures leave fillers
  return out;
}

}  // namespace

std::string ShapeRightToLeft(const std::string& utf8, RightToLeftOptions options) {
  std::u32string text = Prepare(DecodeUtf8(utf8), options);
  std::u32string out;
  size_t start = 0;
  while (true) {
    size_t end = text.find(U'\n', start);
    // An empty piece still passes through, so consecutive and trailing newlines are kept.
    out += ShapeLine(text.substr(start, end == std::u32string::npos ? end : end - start));
    if (end == std::u32string::npos) break;
    out += U'\n';
    start = end + 1;
  }
  return EncodeUtf8(out);
}

bool StartsRightToLeft(std::string_view utf8) {
  for (char32_t c : DecodeUtf8(std::string(utf8))) {
    const FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(c));
    // Characters that aren't letters are skipped, so in "12 abc" the 'a' decides.
    if (FRIBIDI_IS_LETTER(type)) return FRIBIDI_IS_RTL(type);
  }
  return false;
}

WordDirection DirectionOfWord(std::string_view utf8) {
  for (char32_t c : DecodeUtf8(std::string(utf8))) {
    const FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(c));
    if (FRIBIDI_IS_LETTER(type)) return FRIBIDI_IS_RTL(type) ? WordDirection::RightToLeft : WordDirection::LeftToRight;
  }
  return WordDirection::Neutral;
}

// For words R, L, N, L the full reversal gives 3, 2, 1, 0. The left-to-right stretch 3, 2, 1 is
// then reversed again, giving 1, 2, 3, 0.
std::vector<size_t> SwapRightToLeftOrder(const std::vector<WordDirection>& words) {
  std::vector<size_t> order;
  for (size_t i = words.size(); i-- > 0;) order.push_back(i);
  // Runs of left-to-right words, neutral ones between them included, turn back to their own order.
  for (size_t start = 0; start < order.size();) {
    if (words[order[start]] != WordDirection::LeftToRight) {
      ++start;
      continue;
    }
    size_t end = start + 1, last = start;
    // last marks the final left-to-right word seen, so neutral words trailing the stretch stay in
    // reversed order.
    for (; end < order.size() && words[order[end]] != WordDirection::RightToLeft; ++end)
      if (words[order[end]] == WordDirection::LeftToRight) last = end;
    std::reverse(order.begin() + static_cast<std::ptrdiff_t>(start), order.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    start = last + 1;
  }
  return order;
}

std::vector<std::vector<size_t>> BreakRightToLeftLines(const std::vector<WordDirection>& words,
                                                       const std::vector<float>& widths, float space,
                                                       float maxWidth) {
  // Starting with one empty line makes lines.back() valid and returns one empty line when there
  // are no words.
  std::vector<std::vector<size_t>> lines(1);
  float width = 0;
  for (size_t word : SwapRightToLeftOrder(words)) {
    const float gap = lines.back().empty() ? 0 : space;
    // The empty-line test lets an overwide word be placed instead of opening another line. With
    // widths 40, 40, 40, space 10 and maximum 100, two words take 90 and the third would reach
    // 140, so it moves down.
    if (!lines.back().empty() && width + gap + widths[word] > maxWidth) {
      lines.emplace_back();
      width = 0;
    } else {
      width += gap;
    }
    lines.back().push_back(word);
    width += widths[word];
  }
  // Each line from reading order back to drawing order.
  for (std::vector<size_t>& line : lines) {
    std::vector<WordDirection> directions;
    for (size_t word : line) directions.push_back(words[word]);
    std::vector<size_t> drawn;
    // The swap returns positions within this line, so line[at] maps them back to the paragraph's
    // word indices.
    for (size_t at : SwapRightToLeftOrder(directions)) drawn.push_back(line[at]);
    line = std::move(drawn);
  }
  return lines;
}

}  // namespace engine
