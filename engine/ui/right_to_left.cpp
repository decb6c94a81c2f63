// Right-to-left shaping through FriBidi (bidi reordering with Arabic joining and ligatures).
#include "engine/ui/right_to_left.h"

#include <fribidi.h>

#include <vector>

#include "engine/ui/utf8.h"

namespace engine {

namespace {

bool IsTashkeel(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

std::u32string Prepare(const std::u32string& text, const RightToLeftOptions& options) {
  std::u32string out;
  for (char32_t c : text) {
    if (!options.showTashkeel && IsTashkeel(c)) continue;
    out.push_back(options.useHinduNumbers && c >= '0' && c <= '9' ? 0x0660 + (c - '0') : c);
  }
  return out;
}

std::u32string ShapeLine(const std::u32string& line) {
  if (line.empty()) return line;
  std::vector<FriBidiChar> logical(line.begin(), line.end());
  std::vector<FriBidiChar> visual(logical.size() + 1, 0);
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
    out += ShapeLine(text.substr(start, end == std::u32string::npos ? end : end - start));
    if (end == std::u32string::npos) break;
    out += U'\n';
    start = end + 1;
  }
  return EncodeUtf8(out);
}

}  // namespace engine
