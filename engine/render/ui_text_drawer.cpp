// Text layout in the item's units (y up): words measured per style, greedy line breaking, lines
// sharing a bottom edge, the block placed by its anchor.
#include "engine/render/ui_text_drawer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/imgui_layer.h"
#include "engine/render/signature_hash.h"
#include "engine/render/ui_space.h"
#include "engine/ui/text.h"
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
  };

  bool Overflows(const Line& line, float width) const { return wrap_ && !line.pieces.empty() && line.width + width > maxWidth_; }

  void FillFromLeft(const std::vector<Word>& words, std::vector<Line>& lines) const {
    for (const Word& w : words) {
      if (Overflows(lines.back(), w.trimmed.width)) lines.emplace_back();
      lines.back().pieces.push_back(w.piece);
      lines.back().width += w.piece.width;
    }
  }

  // The space after a word separates it from the word on its right; a line's rightmost word
  // goes without it so the line keeps to its right edge.
  void FillFromRight(const std::vector<Word>& words, std::vector<Line>& lines) const {
    for (auto w = words.rbegin(); w != words.rend(); ++w) {
      const bool rightmost = lines.back().pieces.empty() || Overflows(lines.back(), w->piece.width);
      if (rightmost && !lines.back().pieces.empty()) lines.emplace_back();
      const Piece& piece = rightmost && w != words.rbegin() ? w->trimmed : w->piece;
      lines.back().pieces.insert(lines.back().pieces.begin(), piece);
      lines.back().width += piece.width;
    }
  }

  void AddWord(const TextRun& run, size_t index, std::string word) {
    if (word.empty()) return;
    const float size = static_cast<float>(run.size) * scale_;
    std::string trimmed = word.back() == ' ' ? word.substr(0, word.size() - 1) : word;
    const float width = FontOf(run)->CalcTextSizeA(size, 1e9f, 0, word.c_str()).x;
    const float trimmedWidth = FontOf(run)->CalcTextSizeA(size, 1e9f, 0, trimmed.c_str()).x;
    paragraphs_.back().push_back({{std::move(word), index, size, width}, {std::move(trimmed), index, size, trimmedWidth}});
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
  // Everything the line breaking reads; the width only matters when the text wraps.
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
                           .Add(text.wrap ? rect.width : 0.0f)
                           .value();
  Entry& entry = cache_[&text];
  entry.seen = true;
  if (!entry.lines || entry.key != key) {
    Layout layout(fonts_, text.font, space.TextScale(), rect.width, text.wrap);
    for (size_t i = 0; i < runs.size(); ++i) layout.Add(runs[i], i);
    entry.lines = std::make_unique<Lines>(Lines{layout.Finish(text.lineSpacing, static_cast<float>(text.fontSize) * space.TextScale(), text.rightToLeft)});
    entry.key = key;
  }
  const std::vector<Line>& lines = entry.lines->lines;

  float blockHeight = 0;
  for (const Line& l : lines) blockHeight += l.height;
  const Vec2 anchor = AnchorFraction(text.alignment);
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
