// UiPresenter: draws the retained UI model with ImGui draw lists — world-space canvases first
// (through the main camera), then screen-space canvases in sorting order, then an open
// dropdown's list above everything.
#pragma once

struct ImDrawList;

namespace engine {

class Canvas;
class ImGuiLayer;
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

  ImGuiLayer& fonts_;
  Textures& textures_;
};

}  // namespace engine
