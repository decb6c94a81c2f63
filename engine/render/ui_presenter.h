// UiPresenter: draws the retained UI model with ImGui draw lists — world-space canvases onto
// their plates in the world, then screen-space canvases in sorting order over everything, then
// an open dropdown's list above them. A canvas whose items, their contents and its view did not
// change since the last frame replays the vertices it produced then instead of laying out its
// texts and building its quads again.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <imgui.h>

#include "engine/core/math.h"
#include "engine/render/ui_text_drawer.h"

struct ImDrawList;

namespace engine {

class Canvas;
class Graphic;
class ImGuiLayer;
class Text;
class Textures;
class UiSpace;
class WorldUiRenderer;
struct UiDrawItem;

// One graphic as the last Draw put it on the screen: the bounds of the vertices it produced
// (screen pixels, origin top-left, clipped by its mask) and their highest opacity. Texts give the
// bounds of their glyphs, so overlapping words can be found from what was drawn.
struct UiDrawnItem {
  const Graphic* graphic = nullptr;
  ImVec4 bounds;  // min x, min y, max x, max y
  float opacity = 0;
  bool screenSpace = true;
  bool overlay = false;  // a dimming overlay's pieces
};

// What the last Draw did per canvas.
struct UiDrawStats {
  int canvasesBuilt = 0;   // items drawn afresh
  int canvasesReused = 0;  // last frame's vertices replayed
};

class UiPresenter {
 public:
  UiPresenter(ImGuiLayer& fonts, Textures& textures) : fonts_(fonts), textures_(textures), texts_(fonts) {}
  // World-space canvases go to `world` (none without a camera to see them).
  void Draw(WorldUiRenderer* world, ImDrawList& screen);
  const UiDrawStats& stats() const { return stats_; }
  // Every graphic the last Draw drew, in drawing order, once recording is on (tests and tools ask
  // for it; a frame does not pay for it otherwise).
  void RecordDrawn(bool on) { recordDrawn_ = on; }
  const std::vector<UiDrawnItem>& drawn() const { return drawn_; }

 private:
  // One item's output: its vertices and its indices counted from its first vertex.
  struct Segment {
    const Graphic* graphic = nullptr;
    bool overlay = false;
    bool clipped = false;
    ImVec4 clip;
    ImTextureID texture{};
    std::vector<ImDrawVert> vertices;
    std::vector<ImDrawIdx> indices;
  };
  struct CanvasOutput {
    uint64_t signature = 0;
    std::vector<Segment> segments;
    bool seen = false;
  };

  void DrawCanvas(ImDrawList& list, const UiSpace& space, Canvas& canvas);
  // Hash of everything the canvas's drawing depends on; 0 when it must be drawn afresh (a caret
  // blinks in it, or a dimming overlay's holes follow other elements).
  uint64_t SignatureOf(const UiSpace& space, const std::vector<UiDrawItem>& items);
  ImTextureID TextureOf(const UiDrawItem& item);
  void Replay(ImDrawList& list, const std::vector<Segment>& segments, bool screenSpace);
  void Record(const Graphic* graphic, bool overlay, bool screenSpace, const ImDrawVert* first, const ImDrawVert* end,
              const ImVec4* clip);
  void DrawItem(ImDrawList& list, const UiSpace& space, const UiDrawItem& item);
  void DrawExpandedDropdown(ImDrawList& list, const UiSpace& space);
  void DrawCaret(ImDrawList& list, const UiSpace& space, const Text& text, Vec2 end);

  ImGuiLayer& fonts_;
  Textures& textures_;
  UiTextDrawer texts_;
  const Text* focusedText_ = nullptr;  // the focused input field's label, which shows a caret
  std::unordered_map<const Canvas*, CanvasOutput> outputs_;
  UiDrawStats stats_;
  bool recordDrawn_ = false;
  std::vector<UiDrawnItem> drawn_;
};

}  // namespace engine
