// Rich-text markup parsing: a style stack per tag kind, runs cut wherever the style changes.
#include "engine/ui/rich_text.h"

#include <cstdlib>
#include <map>
#include <optional>

namespace engine {

namespace {

// Turns markup into styled runs in one left-to-right pass. Text before each '<' is appended in the
// style on top of a stack, and the bracketed body is read as a tag that pushes or pops a level. A
// tag that can't be read, applied or matched is appended as plain text. The bottom level holds the
// base style and is never popped. Stripping runs the same parse and joins the runs' text, so both
// agree on what counts as a tag.
struct Tag {
  std::string name;   // "b", "i", "color", "size"
  std::string value;  // after '=' for color and size
  bool closing = false;
};

std::optional<Tag> ReadTag(std::string_view body) {
  Tag tag;
  if (!body.empty() && body[0] == '/') {
    tag.closing = true;
    body.remove_prefix(1);
  }
  size_t eq = body.find('=');
  // Without '=', eq is npos and the name takes the whole body: "b" gives name "b" and an empty
  // value.
  tag.name = std::string(body.substr(0, eq));
  if (eq != std::string_view::npos) tag.value = std::string(body.substr(eq + 1));
  if (tag.value.size() >= 2 && tag.value.front() == '"' && tag.value.back() == '"')
    tag.value = tag.value.substr(1, tag.value.size() - 2);
  bool flag = tag.name == "b" || tag.name == "i";
  bool valued = tag.name == "color" || tag.name == "size";
  if (!flag && !valued) return std::nullopt;
  if (flag && !tag.value.empty()) return std::nullopt;
  // Only an opening tag needs a value, so "</color>" passes while "<color>" stays as text.
  if (valued && !tag.closing && tag.value.empty()) return std::nullopt;
  return tag;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Applies an opening tag to `style`; false when its value is unusable.
bool ApplyTag(const Tag& tag, TextRun& style) {
  if (tag.name == "b") style.bold = true;
  if (tag.name == "i") style.italic = true;
  if (tag.name == "color") return ParseColor(tag.value, style.color);
  if (tag.name == "size") {
    char* end = nullptr;
    long size = std::strtol(tag.value.c_str(), &end, 10);
    // *end is non-zero when characters follow the number: "12px" stops at 'p' and is refused.
    // Sizes from 1 to 1000 pass.
    if (!end || *end || size <= 0 || size > 1000) return false;
    style.size = static_cast<int>(size);
  }
  return true;
}

class RunBuilder {
 public:
  explicit RunBuilder(const TextRun& base) { stack_.push_back({"", base}); }

  void Append(std::string_view text) {
    if (text.empty()) return;
    const TextRun& style = stack_.back().style;
    // Text in an unchanged style extends the last run, so a refused tag doesn't split its
    // surroundings: "a<x>b" stays one run.
    if (!runs_.empty() && SameStyle(runs_.back(), style)) {
      runs_.back().text += text;
      return;
    }
    TextRun run = style;
    run.text = std::string(text);
    runs_.push_back(std::move(run));
  }
  bool Open(const Tag& tag) {
    // Works on a copy of the top style: nested tags add to the outer ones, and a refused tag
    // leaves the stack as it was.
    TextRun style = stack_.back().style;
    if (!ApplyTag(tag, style)) return false;
    stack_.push_back({tag.name, style});
    return true;
  }
  bool Close(const Tag& tag) {
    // Tags close strictly in nesting order: in "<b><i>x</b>" the top level is "i", so "</b>" is
    // refused and shown. The size check protects the base level.
    if (stack_.size() < 2 || stack_.back().name != tag.name) return false;
    stack_.pop_back();
    return true;
  }
  std::vector<TextRun> Take() { return std::move(runs_); }

 private:
  static bool SameStyle(const TextRun& a, const TextRun& b) {
    return a.color == b.color && a.size == b.size && a.bold == b.bold && a.italic == b.italic;
  }
  struct Level {
    std::string name;
    TextRun style;
  };
  std::vector<Level> stack_;
  std::vector<TextRun> runs_;
};

}  // namespace

bool ParseColor(std::string_view text, Color& out) {
  // std::less<> lets find take the string_view without building a std::string.
  static const std::map<std::string, Color, std::less<>> kNamed = {
      {"white", {1, 1, 1, 1}},  {"black", {0, 0, 0, 1}},   {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}}, {"lime", {0, 1, 0, 1}}, {"blue", {0, 0, 1, 1}},
      {"yellow", {1, 0.92f, 0.016f, 1}}, {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}}};
  if (auto it = kNamed.find(text); it != kNamed.end()) {
    out = it->second;
    return true;
  }
  // '#' plus three or four digit pairs. This also turns away empty text before text[0] is read,
  // and keeps text[i + 1] in range below.
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  // Alpha stays 1 when only three pairs are given: "#FF8000" becomes 1, about 0.502, 0, 1.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  // Written only once all digits have passed, so a failed parse leaves the caller's colour
  // unchanged.
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

std::vector<TextRun> ParseRichText(std::string_view markup, const TextRun& base) {
  RunBuilder builder(base);
  size_t pos = 0;
  while (pos < markup.size()) {
    size_t open = markup.find('<', pos);
    // With no '<' found, npos carries over into close, so one test covers both plain remaining
    // text and a '<' that is never closed.
    size_t close = open == std::string_view::npos ? open : markup.find('>', open);
    if (close == std::string_view::npos) {
      builder.Append(markup.substr(pos));
      break;
    }
    builder.Append(markup.substr(pos, open - pos));
    std::optional<Tag> tag = ReadTag(markup.substr(open + 1, close - open - 1));
    bool used = tag && (tag->closing ? builder.Close(*tag) : builder.Open(*tag));
    if (!used) builder.Append(markup.substr(open, close - open + 1));
    pos = close + 1;
  }
  return builder.Take();
}

std::string StripRichText(std::string_view markup) {
  std::string out;
  for (const TextRun& run : ParseRichText(markup, TextRun{})) out += run.text;
  return out;
}

}  // namespace engine
