// Canvas: the root of a UI tree, drawn over the screen or placed in the world.
#pragma once
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/ui/rect.h"
#include "engine/core/tracked.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

struct DrawListCache;

class Canvas : public Behaviour {
 public:
  Canvas();
  ~Canvas() override;

  Tracked<RenderMode, Canvas> renderMode{this, RenderMode::ScreenSpaceOverlay};
  // Screen-space canvases draw in increasing order; equal orders draw in creation order.
  Tracked<int, Canvas> sortingOrder{this, 0};
  // With a reference resolution the canvas scales with the screen (0 x 0: one unit per pixel
  // times `scaleFactor`); `matchWidthOrHeight` 0 follows the width, 1 the height.
  Tracked<Vec2, Canvas> referenceResolution{this, {0, 0}};
  Tracked<float, Canvas> matchWidthOrHeight{this, 0};
  Tracked<float, Canvas> scaleFactor{this, 1};

  void ReadFields(FieldReader& f) override;
  // The first canvas brings the UI (and input) systems into the engine.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // A setting changed: every rectangle is derived again (canvases nest and scale each other).
  void MarkChanged();

  // Grows whenever something this root canvas's draw list reads changed below it (rectangles,
  // groups, masks, graphics shown or hidden); what the list is built from is compared apart.
  uint64_t drawVersion() const { return drawVersion_; }
  // Grows with drawVersion and whenever what a graphic below shows changed (colour, text, sprite).
  uint64_t contentVersion() const { return contentVersion_; }
  void MarkDrawChanged() {
    ++drawVersion_;
    ++contentVersion_;
  }
  void MarkContentChanged() { ++contentVersion_; }
  // The topmost canvas above `object` (itself included), or nullptr.
  static Canvas* RootAbove(const GameObject& object);
  // MarkDrawChanged / MarkContentChanged on the root canvas above `object`, if there is one.
  static void MarkDrawChangedAbove(const GameObject* object);
  static void MarkContentChangedAbove(const GameObject* object);

  bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
  // True when no ancestor carries a canvas.
  bool isRootCanvas() const;
  // Pixels per canvas unit for screen-space canvases (1 for world space).
  float ScaleFactor() const;
  // The canvas's size in its own units (the screen for screen-space canvases).
  Vec2 CanvasSize() const;

 private:
  friend class UiSystem;
  uint64_t drawVersion_ = 1;
  uint64_t contentVersion_ = 1;
  std::unique_ptr<DrawListCache> drawCache_;
};

}  // namespace engine
