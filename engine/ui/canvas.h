// Canvas: the root of a UI tree, drawn over the screen or placed in the world.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/ui/rect.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Screen-space canvases draw in increasing order; equal orders draw in creation order.
  int sortingOrder = 0;
  // With a reference resolution the canvas scales with the screen (0 x 0: one unit per pixel
  // times `scaleFactor`); `matchWidthOrHeight` 0 follows the width, 1 the height.
  Vec2 referenceResolution{0, 0};
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;

  void ReadFields(FieldReader& f) override;
  // The first canvas brings the UI (and input) systems into the engine.
  void Awake() override;

  bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
  // True when no ancestor carries a canvas.
  bool isRootCanvas() const;
  // Pixels per canvas unit for screen-space canvases (1 for world space).
  float ScaleFactor() const;
  // The canvas's size in its own units (the screen for screen-space canvases).
  Vec2 CanvasSize() const;
};

}  // namespace engine
