// Drawing of UI texts: styled runs laid out in lines (wrapped at the rectangle's width when the
// text wraps) and placed by the text's alignment. A text whose string, style, size and width
// did not change keeps the lines it was broken into.
#pragma once
#include <imgui.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/ui/rect.h"

namespace engine {

class ImGuiLayer;
class Text;
class UiSpace;

class UiTextDrawer {
 public:
  explicit UiTextDrawer(ImGuiLayer& fonts);
  ~UiTextDrawer();
  // Returns where the text ends (bottom of its last line, item units): where a caret goes.
  Vec2 Draw(ImDrawList& list, const UiSpace& space, const Text& text, const Rect& rect, float alpha);
  // Keeps a text's lines through this frame though it was not drawn (its canvas was replayed).
  void Keep(const Text& text);
  // Forgets the lines of texts neither drawn nor kept since the last call.
  void EndFrame();

 private:
  struct Lines;
  struct Entry {
    uint64_t key = 0;
    std::unique_ptr<Lines> lines;
    bool seen = false;
  };
  ImGuiLayer& fonts_;
  std::unordered_map<const Text*, Entry> cache_;
};

}  // namespace engine
