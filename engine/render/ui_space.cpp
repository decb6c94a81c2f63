// Canvas-to-screen mapping.
#include "engine/render/ui_space.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/camera.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/render/signature_hash.h"
#include "engine/ui/canvas.h"

namespace engine {

UiSpace::UiSpace(float screenHeight, float scaleFactor) : screenHeight_(screenHeight), scaleFactor_(scaleFactor) {}

UiSpace::UiSpace(float screenHeight, const Canvas& canvas, const Camera& camera)
    : screenHeight_(screenHeight),
      world_(true),
      canvasToClip_(camera.projectionMatrix() * camera.viewMatrix() * canvas.transform()->localToWorldMatrix()),
      screenSize_(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) {}

ImVec2 UiSpace::operator()(Vec2 p) const {
  if (!world_) return {p.x, screenHeight_ - p.y};
  const Vec4 clip = canvasToClip_ * Vec4(p, 0, 1);
  const Vec2 ndc = Vec2(clip) / std::max(clip.w, 1e-6f);
  return {(ndc.x * 0.5f + 0.5f) * screenSize_.x, (0.5f - ndc.y * 0.5f) * screenSize_.y};
}

uint64_t UiSpace::Signature() const {
  return SignatureHash().Add(screenHeight_).Add(scaleFactor_).Add(world_).Add(canvasToClip_).Add(screenSize_).value();
}

bool UiSpace::Visible(const Rect& rect) const {
  if (!world_) return true;
  for (Vec2 c : Corners(rect))
    if ((canvasToClip_ * Vec4(c, 0, 1)).w <= 1e-4f) return false;
  return true;
}

float UiSpace::PixelsPerUnit(const Rect& rect) const {
  if (!world_) return 1;
  const ImVec2 a = (*this)(rect.min()), b = (*this)(rect.min() + Vec2{0, 1});
  return std::hypot(b.x - a.x, b.y - a.y);
}

ImVec4 UiSpace::ClipOf(const Rect& rect) const {
  ImVec4 out{1e9f, 1e9f, -1e9f, -1e9f};
  for (Vec2 c : Corners(rect)) {
    const ImVec2 p = (*this)(c);
    out = {std::min(out.x, p.x), std::min(out.y, p.y), std::max(out.z, p.x), std::max(out.w, p.y)};
  }
  return out;
}

}  // namespace engine
