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
    lines_.emplace_back();
  }

  ImFont* FontOf(const TextRun& run) const { return fonts_.Font(font_, run.bold); }

  void Add(const TextRun& run, size_t index) {
    size_t at = 0;
    while (at < run.text.size()) {
      const size_t end = run.text.find_first_of(" \n", at);
      const size_t stop = end == std::string::npos ? run.text.size() : end + 1;
      const bool newline = end != std::string::npos && run.text[end] == '\n';
      AddWord(run, index, run.text.substr(at, (newline ? end : stop) - at));
      if (newline) lines_.emplace_back();
      at = stop;
    }
  }

  std::vector<Line> Finish(float lineSpacing, float defaultSize) {
    for (Line& l : lines_) {
      l.height = defaultSize;
      for (const Piece& p : l.pieces) l.height = std::max(l.height, p.size);
      l.height *= lineSpacing;
    }
    return std::move(lines_);
  }

 private:
  void AddWord(const TextRun& run, size_t index, std::string word) {
    if (word.empty()) return;
    const float size = static_cast<float>(run.size) * scale_;
    const float width = FontOf(run)->CalcTextSizeA(size, 1e9f, 0, word.c_str()).x;
    Line& line = lines_.back();
    const std::string trimmed = word.back() == ' ' ? word.substr(0, word.size() - 1) : word;
    const float trimmedWidth = FontOf(run)->CalcTextSizeA(size, 1e9f, 0, trimmed.c_str()).x;
    if (wrap_ && !line.pieces.empty() && line.width + trimmedWidth > maxWidth_) lines_.emplace_back();
    lines_.back().pieces.push_back({std::move(word), index, size, width});
    lines_.back().width += width;
  }

  ImGuiLayer& fonts_;
  const std::string& font_;
  float scale_, maxWidth_;
  bool wrap_;
  std::vector<Line> lines_;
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
                           .Add(space.TextScale())
                           .Add(text.wrap ? rect.width : 0.0f)
                           .value();
  Entry& entry = cache_[&text];
  entry.seen = true;
  if (!entry.lines || entry.key != key) {
    Layout layout(fonts_, text.font, space.TextScale(), rect.width, text.wrap);
    for (size_t i = 0; i < runs.size(); ++i) layout.Add(runs[i], i);
    entry.lines = std::make_unique<Lines>(Lines{layout.Finish(text.lineSpacing, static_cast<float>(text.fontSize) * space.TextScale())});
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
