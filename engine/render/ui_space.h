// UiSpace: where a canvas's points land on the screen — pixels flipped to ImGui's top-left
// origin for screen-space canvases, projected through the camera for world-space ones.
#pragma once
#include <imgui.h>

#include <array>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

class Camera;
class Canvas;

class UiSpace {
 public:
  // Screen-space canvas: item rectangles are pixels already; sizes scale by the canvas factor.
  UiSpace(float screenHeight, float scaleFactor);
  // World-space canvas seen by `camera`.
  UiSpace(float screenHeight, const Canvas& canvas, const Camera& camera);

  ImVec2 operator()(Vec2 point) const;
  // Whether every corner lies in front of the camera (always, in screen space).
  bool Visible(const Rect& rect) const;
  // Item rectangle units per unit of authored text size (the canvas scale in screen space).
  float TextScale() const { return world_ ? 1 : scaleFactor_; }
  // Pixels per item rectangle unit near `rect` (1 in screen space).
  float PixelsPerUnit(const Rect& rect) const;
  // ImGui's clip rectangle for a rect (its screen bounds).
  ImVec4 ClipOf(const Rect& rect) const;
  // Hash of where points land: equal spaces map every point alike.
  uint64_t Signature() const;
  // Bottom-left, bottom-right, top-right, top-left.
  static std::array<Vec2, 4> Corners(const Rect& r) {
    return {r.min(), Vec2{r.x + r.width, r.y}, r.max(), Vec2{r.x, r.y + r.height}};
  }

 private:
  float screenHeight_;
  float scaleFactor_ = 1;
  bool world_ = false;
  Mat4 canvasToClip_{1};
  Vec2 screenSize_{0, 0};
};

}  // namespace engine
