// The frame's drawing order and the screenshot command.
#include "engine/render/render_system.h"

#include <imgui.h>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/script_runner.h"
#include "engine/render/imgui_layer.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/textures.h"
#include "engine/render/ui_presenter.h"
#include "engine/render/window.h"
#include "engine/render/world_text.h"
#include "engine/render/world_ui_renderer.h"
#include "engine/ui/ui_system.h"

namespace engine {

struct RenderSystem::Parts {
  Textures textures;
  SceneRenderer scene{textures};
  ImGuiLayer imgui;
  WorldUiRenderer world;  // after imgui: it lays plates out with ImGui's drawing data
  UiPresenter ui{imgui, textures};
};

RenderSystem::RenderSystem(Window& window) : window_(window), parts_(std::make_unique<Parts>()) {
  // The UI lays itself out again after LateUpdate; it must run before this draws.
  UiSystem::Of(Engine::Get());
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::AfterLateUpdate() {
  DrawFrame();
  window_.Swap();
}

void RenderSystem::DrawFrame() {
  window_.UpdateScreenSize();
  const int w = window_.drawableWidth(), h = window_.drawableHeight();
  parts_->scene.Draw(w, h);
  parts_->imgui.BeginFrame(w, h, Engine::Get().time().unscaledDeltaTime());
  // What stands in the world is drawn into the scene's picture, depth tested against it; the
  // screen's canvases then go over everything.
  const Camera* camera = Camera::Topmost();
  if (camera) {
    parts_->world.Begin(camera->projectionMatrix() * camera->viewMatrix(), ImGui::GetIO().Fonts->TexID);
    DrawWorldTexts(parts_->world, parts_->imgui, *camera);
  }
  parts_->ui.Draw(camera ? &parts_->world : nullptr, *ImGui::GetForegroundDrawList());
  if (camera) parts_->world.Flush();
  parts_->imgui.EndFrame();
}

const UiDrawStats& RenderSystem::uiDrawStats() const { return parts_->ui.stats(); }
const std::vector<UiDrawnItem>& RenderSystem::uiDrawnItems() {
  parts_->ui.RecordDrawn(true);
  return parts_->ui.drawn();
}

const SceneDrawStats& RenderSystem::sceneDrawStats() const { return parts_->scene.stats(); }

Bitmap RenderSystem::Capture() {
  DrawFrame();
  return Screenshot::ReadFrame(window_.drawableWidth(), window_.drawableHeight());
}

std::string RenderSystem::WriteScreenshot(const std::string& path) { return Screenshot::WritePng(Capture(), path); }

void RenderSystem::RegisterScriptCommands() {
  ScriptRunner::RegisterCommand("screenshot", [](Engine& engine, const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1) return "expected one file name";
    auto* renderer = engine.GetSubsystem<RenderSystem>();
    if (!renderer) return "a screenshot needs a window; this run is --headless";
    return renderer->WriteScreenshot(args[0]);
  });
}

}  // namespace engine
