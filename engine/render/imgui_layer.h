// ImGuiLayer: the Dear ImGui context used as the UI's drawing API — fonts (Latin and Arabic,
// regular and bold) and the GL backend. Input never goes through ImGui: the UI model has its own.
#pragma once

struct ImFont;

namespace engine {

class ImGuiLayer {
 public:
  ImGuiLayer();
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  void BeginFrame(int width, int height, float deltaSeconds);
  void EndFrame();

  ImFont* regular() const { return regular_; }
  ImFont* bold() const { return bold_; }
  // The size fonts were rasterised at; drawing at other sizes scales them.
  static constexpr float kBaseSize = 32;

 private:
  ImFont* regular_ = nullptr;
  ImFont* bold_ = nullptr;
};

}  // namespace engine
