// UiPresenter: draws the retained UI model's canvases with ImGui draw lists.
#pragma once

struct ImDrawList;

namespace engine {

class ImGuiLayer;
class Textures;

class UiPresenter {
 public:
  UiPresenter(ImGuiLayer& fonts, Textures& textures) : fonts_(fonts), textures_(textures) {}
  void Draw(ImDrawList& list);

 private:
  ImGuiLayer& fonts_;
  Textures& textures_;
};

}  // namespace engine
