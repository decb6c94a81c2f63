// UiPresenter: draws the retained UI model with ImGui draw lists — world-space canvases first
// (through the main camera), then screen-space canvases in sorting order, then an open
// dropdown's list above everything.
#pragma once

#include "engine/core/math.h"

struct ImDrawList;

namespace engine {

class Canvas;
class ImGuiLayer;
class Text;
class Textures;
class UiSpace;
struct UiDrawItem;

class UiPresenter {
 public:
  UiPresenter(ImGuiLayer& fonts, Textures& textures) : fonts_(fonts), textures_(textures) {}
  void Draw(ImDrawList& world, ImDrawList& screen);

 private:
  void DrawCanvas(ImDrawList& list, const UiSpace& space, Canvas& canvas);
  void DrawItem(ImDrawList& list, const UiSpace& space, const UiDrawItem& item);
  void DrawExpandedDropdown(ImDrawList& list, const UiSpace& space);
  void DrawCaret(ImDrawList& list, const UiSpace& space, const Text& text, Vec2 end);

  ImGuiLayer& fonts_;
  Textures& textures_;
  const Text* focusedText_ = nullptr;  // the focused input field's label, which shows a caret
};

}  // namespace engine
