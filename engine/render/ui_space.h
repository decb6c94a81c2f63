// UiSpace: where a canvas's points land in the list they are drawn into — screen pixels flipped
// to ImGui's top-left origin for screen-space canvases, the canvas's own plane (magnified, y down)
// for world-space ones, which the world's flat UI then places in the scene.
#pragma once
#include <imgui.h>

#include <array>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;

class UiSpace {
 public:
  // Screen-space canvas: item rectangles are pixels already; sizes scale by the canvas factor.
  UiSpace(float screenHeight, float scaleFactor);
  // World-space canvas: ImGui places text on whole units, so the canvas's longer side spans
  // about a thousand of them whatever its size.
  explicit UiSpace(const Canvas& canvas);

  ImVec2 operator()(Vec2 point) const;
  // Maps the points this space gives back to the canvas's own units (identity on the screen).
  Mat4 ToCanvas() const;
  // Item rectangle units per unit of authored text size (the canvas scale in screen space).
  float TextScale() const { return world_ ? 1 : scaleFactor_; }
  // List units per item rectangle unit (1 in screen space).
  float PixelsPerUnit() const { return unitsPerItem_; }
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
  float unitsPerItem_ = 1;
};

}  // namespace engine
