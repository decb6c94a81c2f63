// RenderSystem: the subsystem that draws each frame into the window after LateUpdate — the scene
// from its camera, the world's texts and canvases on it, then the screen's UI — and presents it.
// It also takes screenshots.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/render/screenshot.h"

namespace engine {

class Window;
struct UiDrawStats;
struct UiDrawnItem;
struct SceneDrawStats;

class RenderSystem : public Subsystem {
 public:
  explicit RenderSystem(Window& window);
  ~RenderSystem() override;

  void AfterLateUpdate() override;

  // Draws the current state into the back buffer without presenting it.
  void DrawFrame();
  // Draws the current state and reads it back.
  Bitmap Capture();
  // How the last frame's UI canvases were drawn (afresh or replayed).
  const UiDrawStats& uiDrawStats() const;
  // Every UI graphic the last frame drew, in drawing order, with where it landed; recorded from
  // the frame after the first call.
  const std::vector<UiDrawnItem>& uiDrawnItems();
  // What the last frame's scene drawing sent to the GPU (draws, meshes, meshes culled).
  const SceneDrawStats& sceneDrawStats() const;
  // Returns an error text, or empty when the PNG was written.
  std::string WriteScreenshot(const std::string& path);

  // Registers the script line "screenshot FILE": it writes the current frame where a
  // RenderSystem runs and fails with a clear message in a run without a window.
  static void RegisterScriptCommands();

 private:
  struct Parts;
  Window& window_;
  std::unique_ptr<Parts> parts_;
};

}  // namespace engine
