// Text layout in the item's units (y up): words measured per style, greedy line breaking, lines
// sharing a bottom edge, the block placed by its anchor.
#include "engine/render/ui_text_drawer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/imgui_layer.h"
#include "engine/render/signature_hash.h"
#include "engine/render/ui_space.h"
#include "engine/ui/right_to_left.h"
#include "engine/ui/text.h"
#include "engine/ui/text_direction.h"
#include "engine/ui/text_anchor.h"

namespace engine {

namespace {

struct Piece {
  std::string text;
  size_t run;   // index into the text's runs
  float size;   // item units
  float width;  // item units
};

struct Line {
  std::vector<Piece> pieces;
  float width = 0;
  float height = 0;
};

class Layout {
 public:
  Layout(ImGuiLayer& fonts, const std::string& font, float textScale, float maxWidth, bool wrap)
      : fonts_(fonts), font_(font), scale_(textScale), maxWidth_(maxWidth), wrap_(wrap) {
    paragraphs_.emplace_back();
  }

  ImFont* FontOf(const TextRun& run) const { return fonts_.Font(font_, run.bold); }

  void Add(const TextRun& run, size_t index) {
    size_t at = 0;
    while (at < run.text.size()) {
      const size_t end = run.text.find_first_of(" \n", at);
      const size_t stop = end == std::string::npos ? run.text.size() : end + 1;
      const bool newline = end != std::string::npos && run.text[end] == '\n';
      AddWord(run, index, run.text.substr(at, (newline ? end : stop) - at));
      if (newline) paragraphs_.emplace_back();
      at = stop;
    }
  }

  // A right-to-left paragraph arrives in drawing order, its first words at the right end: its
  // lines are filled from there, so the top line holds the words read first.
  std::vector<Line> Finish(float lineSpacing, float defaultSize, bool rightToLeft) {
    std::vector<Line> lines;
    for (const std::vector<Word>& words : paragraphs_) {
      lines.emplace_back();
      if (rightToLeft) FillFromRight(words, lines);
      else FillFromLeft(words, lines);
    }
    for (Line& l : lines) {
      l.height = defaultSize;
      for (const Piece& p : l.pieces) l.height = std::max(l.height, p.size);
      l.height *= lineSpacing;
    }
    return lines;
  }

 private:
  struct Word {
    Piece piece;         // the word with the space after it
    Piece trimmed;       // the word alone
    float space;         // how wide a space is in its style
  };

  bool Overflows(const Line& line, float width) const { return wrap_ && !line.pieces.empty() && line.width + width > maxWidth_; }

  void FillFromLeft(const std::vector<Word>& words, std::vector<Line>& lines) const {
    for (const Word& w : words) {
      if (Overflows(lines.back(), w.trimmed.width)) lines.emplace_back();
      lines.back().pieces.push_back(w.piece);
      lines.back().width += w.piece.width;
    }
  }

  // The lines are broken in reading order (a left-to-right phrase keeps its first words on the
  // upper line) and each is drawn in drawing order. Two words that stood side by side keep what
  // stood between them (a space, or nothing inside a word of two styles); words brought together
  // get a space; a line's rightmost word goes without one so the line keeps to its right edge.
  void FillFromRight(const std::vector<Word>& words, std::vector<Line>& lines) const {
    if (words.empty()) return;
    std::vector<WordDirection> directions;
    std::vector<float> widths;
    for (const Word& w : words) {
      directions.push_back(DirectionOfWord(w.trimmed.text));
      widths.push_back(w.trimmed.width);
    }
    const float space = words.front().space;
    const auto broken = BreakRightToLeftLines(directions, widths, space, wrap_ ? maxWidth_ : 1e30f);
    for (size_t l = 0; l < broken.size(); ++l) {
      if (l > 0) lines.emplace_back();
      const std::vector<size_t>& order = broken[l];
      for (size_t k = 0; k < order.size(); ++k) {
        const Word& w = words[order[k]];
        Piece piece = w.trimmed;
        const bool rightmost = k + 1 == order.size();
        const size_t next = rightmost ? 0 : order[k + 1];
        const bool spaced = rightmost ? false
                            : next == order[k] + 1 ? w.piece.text.size() != w.trimmed.text.size()
                            : next + 1 == order[k] ? words[next].piece.text.size() != words[next].trimmed.text.size()
                                                   : true;
        if (spaced) {
          piece.text += ' ';
          piece.width += w.space;
        }
        lines.back().pieces.push_back(piece);
        lines.back().width += piece.width;
      }
    }
  }

  void AddWord(const TextRun& run, size_t index, std::string word) {
    if (word.empty()) return;
    const float size = static_cast<float>(run.size) * scale_;
    std::string trimmed = word.back() == ' ' ? word.substr(0, word.size() - 1) : word;
    const float width = FontOf(run)->CalcTextSizeA(size, 1e9f, 0, word.c_str()).x;
    const float trimmedWidth = FontOf(run)->CalcTextSizeA(size, 1e9f, 0, trimmed.c_str()).x;
    const float space = FontOf(run)->CalcTextSizeA(size, 1e9f, 0, " ").x;
    paragraphs_.back().push_back(
        {{std::move(word), index, size, width}, {std::move(trimmed), index, size, trimmedWidth}, space});
  }

  ImGuiLayer& fonts_;
  const std::string& font_;
  float scale_, maxWidth_;
  bool wrap_;
  std::vector<std::vector<Word>> paragraphs_;  // the words between line ends
};

// The fonts have no italic face; slanting the glyphs drawn since `firstVertex` stands in.
void Slant(ImDrawList& list, int firstVertex, float bottom) {
  constexpr float kSlant = 0.2f;
  for (int i = firstVertex; i < list.VtxBuffer.Size; ++i) list.VtxBuffer[i].pos.x += (bottom - list.VtxBuffer[i].pos.y) * kSlant;
}

ImU32 ColourOf(const TextRun& run, float alpha) {
  return ImGui::ColorConvertFloat4ToU32({run.color.r, run.color.g, run.color.b, run.color.a * alpha});
}

}  // namespace

struct UiTextDrawer::Lines {
  std::vector<Line> lines;
};

UiTextDrawer::UiTextDrawer(ImGuiLayer& fonts) : fonts_(fonts) {}
UiTextDrawer::~UiTextDrawer() = default;

void UiTextDrawer::Keep(const Text& text) {
  if (auto it = cache_.find(&text); it != cache_.end()) it->second.seen = true;
}

void UiTextDrawer::EndFrame() {
  std::erase_if(cache_, [](const auto& entry) { return !entry.second.seen; });
  for (auto& [text, entry] : cache_) entry.seen = false;
}

Vec2 UiTextDrawer::Draw(ImDrawList& list, const UiSpace& space, const Text& text, const Rect& rect, float alpha) {
  const std::vector<TextRun>& runs = text.Runs();
  // Everything the line breaking reads (the width also says whether a long word fits).
  const uint64_t key = SignatureHash()
                           .Add(text.text)
                           .Add(text.font)
                           .Add(text.fontSize)
                           .Add(text.fontStyle)
                           .Add(text.richText)
                           .Add(text.color)
                           .Add(text.wrap)
                           .Add(text.lineSpacing)
                           .Add(text.rightToLeft)
                           .Add(space.TextScale())
                           .Add(rect.width)
                           .value();
  Entry& entry = cache_[&text];
  entry.seen = true;
  if (!entry.lines || entry.key != key) {
    auto lay = [&](float scale) {
      Layout layout(fonts_, text.font, scale, rect.width, text.wrap);
      for (size_t i = 0; i < runs.size(); ++i) layout.Add(runs[i], i);
      return layout.Finish(text.lineSpacing, static_cast<float>(text.fontSize) * scale, text.rightToLeft);
    };
    std::vector<Line> laid = lay(space.TextScale());
    // A single word wider than its label (a longer word in another language, which cannot
    // wrap) is drawn smaller until it fits, down to 60 %, rather than spill over its button.
    float widestWord = 0;
    for (const Line& l : laid)
      if (l.pieces.size() == 1) widestWord = std::max(widestWord, l.width);
    if (rect.width > 0 && widestWord > rect.width * 1.01f)  // shrunk with a little room each side
      laid = lay(space.TextScale() * std::max(0.6f, 0.92f * rect.width / widestWord));
    entry.lines = std::make_unique<Lines>(Lines{std::move(laid)});
    entry.key = key;
  }
  const std::vector<Line>& lines = entry.lines->lines;

  float blockHeight = 0;
  for (const Line& l : lines) blockHeight += l.height;
  const Vec2 anchor = AnchorFraction(DrawnAlignment(text));
  const float pixels = space.PixelsPerUnit();
  float top = rect.y + rect.height - (rect.height - blockHeight) * (1 - anchor.y);
  Vec2 end{rect.x, top};
  for (const Line& line : lines) {
    float x = rect.x + (rect.width - line.width) * anchor.x;
    const float bottom = top - line.height;
    for (const Piece& p : line.pieces) {
      const TextRun& run = runs[p.run];
      const ImVec2 at = space({x, bottom + p.size});
      const int firstVertex = list.VtxBuffer.Size;
      list.AddText(fonts_.Font(text.font, run.bold), p.size * pixels, at, ColourOf(run, alpha), p.text.c_str(), p.text.c_str() + p.text.size());
      if (run.italic) Slant(list, firstVertex, at.y + p.size * pixels);
      x += p.width;
    }
    end = {x, bottom};
    top = bottom;
  }
  return end;
}

}  // namespace engine
