// Rich text: a label's markup (<b>, <i>, <color=...>, <size=...>) split into styled runs.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct TextRun {
  std::string text;
  Color color;
  int size = 14;
  bool bold = false;
  bool italic = false;
  bool operator==(const TextRun&) const = default;
};

// Runs in reading order; `base` gives the style outside any tag. Unknown or unbalanced tags
// stay in the text as typed, as a label shows them.
std::vector<TextRun> ParseRichText(std::string_view markup, const TextRun& base);
// The text without its tags.
std::string StripRichText(std::string_view markup);
// "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white, black, yellow, ...).
bool ParseColor(std::string_view text, Color& out);

}  // namespace engine
