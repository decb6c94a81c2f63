// ImGui set-up: fonts from assets/fonts (or the system's DejaVu), GLSL ES 3.00 backend.
#include "engine/render/imgui_layer.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <filesystem>
#include <string>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/render/gl.h"

namespace engine {

namespace {

// Latin, Latin-1, Greek, Cyrillic, Arabic and its presentation forms, general punctuation.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x024F, 0x0370, 0x03FF, 0x0400, 0x04FF, 0x0600, 0x06FF, 0x2000, 0x206F,
                                    0x20A0, 0x20CF, 0x2100, 0x214F, 0xFB50, 0xFDFF, 0xFE70, 0xFEFF, 0};

// The game's own fonts folder is tried before the system's, so a shipped copy wins. The result is
// empty when neither has the file.
std::string FindFont(const std::string& file) {
  for (const std::string& dir : {files::Join(Paths::ReadOnlyDataPath(), "fonts"), std::string("/usr/share/fonts/truetype/dejavu")}) {
    const std::string path = files::Join(dir, file);
    if (files::Exists(path)) return path;
  }
  return {};
}

ImFont* LoadFont(const std::string& file) {
  const std::string path = FindFont(file);
  if (path.empty()) {
    log::Warning("Font {} not found; using the built-in font", file);
    ImFontConfig config;
    // The built-in font is given the same base size, so text keeps a similar scale after the
    // fallback.
    config.SizePixels = ImGuiLayer::kBaseSize;
    return ImGui::GetIO().Fonts->AddFontDefault(&config);
  }
  // ImGui may keep the pointer to the ranges until the atlas is built, so the array must have
  // static lifetime.
  return ImGui::GetIO().Fonts->AddFontFromFileTTF(path.c_str(), ImGuiLayer::kBaseSize, nullptr, kGlyphRanges);
}

// The comparison is case-sensitive: "Title.ttf" counts, "Title.TTF" does not.
bool IsFontFile(const std::filesystem::path& p) { return p.extension() == ".ttf" || p.extension() == ".otf"; }

}  // namespace

ImGuiLayer::ImGuiLayer() {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // A null name stops ImGui from saving and loading window layout on disk.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // Loaded first because ImGui takes the first font in the atlas as its default.
  regular_ = LoadFont("DejaVuSans.ttf");
  bold_ = LoadFont("DejaVuSans-Bold.ttf");
  LoadAuthoredFonts();
  ImGui_ImplOpenGL3_Init("#version 300 es");
  // The backend probes a desktop-only query on GL ES; the error it leaves is harmless.
  while (glGetError() != GL_NO_ERROR) continue;
}

ImGuiLayer::~ImGuiLayer() {
  // The backend keeps its state in the ImGui context and frees GL objects, so it shuts down while
  // both the ImGui and GL contexts still exist.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
}

void ImGuiLayer::LoadAuthoredFonts() {
  // Fonts are baked into one atlas before the first frame, so every authored one loads now.
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::path(Paths::ReadOnlyDataPath()) / "fonts";
  // With ec, a missing folder gives an empty loop instead of an exception. Subfolders are not
  // entered.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file() || !IsFontFile(entry.path())) continue;
    ImFont* font = ImGui::GetIO().Fonts->AddFontFromFileTTF(entry.path().c_str(), kBaseSize, nullptr, kGlyphRanges);
    // The key has the form callers pass to Font, such as "fonts/Title.ttf". A file that yields no
    // font is left out, so Font treats it as missing.
    if (font) authored_["fonts/" + entry.path().filename().string()] = font;
  }
}

// An authored font is returned as it is, whatever bold says; bold only chooses between the two
// defaults.
ImFont* ImGuiLayer::Font(const std::string& path, bool bold) {
  if (!path.empty()) {
    auto it = authored_.find(path);
    if (it != authored_.end()) return it->second;
    // insert reports true only for a new path, so a missing font is logged once rather than on
    // every lookup.
    if (reportedMissing_.insert(path).second) log::Warning("Font '{}' is not in assets/fonts; using the default font", path);
  }
  return bold ? bold_ : regular_;
}

void ImGuiLayer::BeginFrame(int width, int height, float deltaSeconds) {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  // ImGui needs a positive time step, so a zero or negative one, as on a first or paused frame,
  // counts as 1/60 second.
  io.DeltaTime = deltaSeconds > 0 ? deltaSeconds : 1.0f / 60.0f;
  // The backend goes first because it creates any device objects it still lacks. Each BeginFrame
  // needs a matching EndFrame, with widgets submitted in between.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
  // Render closes the frame and produces the draw data that the backend then draws into the
  // currently bound framebuffer.
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
