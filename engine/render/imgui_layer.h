// ImGuiLayer: the Dear ImGui context used as the UI's drawing API — fonts (Latin and Arabic,
// regular and bold) and the GL backend. Input never goes through ImGui: the UI model has its own.
#pragma once
#include <map>
#include <set>
#include <string>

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
  // A label's font: a file under assets/fonts named by its path ("fonts/NAME.ttf"), loaded at
  // start; empty or unknown names (logged once) get the default font.
  ImFont* Font(const std::string& path, bool bold);
  // The size fonts were rasterised at; drawing at other sizes scales them.
  static constexpr float kBaseSize = 32;

 private:
  void LoadAuthoredFonts();

  ImFont* regular_ = nullptr;
  ImFont* bold_ = nullptr;
  std::map<std::string, ImFont*, std::less<>> authored_;
  std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace engine
