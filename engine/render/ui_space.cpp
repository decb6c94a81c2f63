// Canvas-to-list mapping.
#include "engine/render/ui_space.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/signature_hash.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {
// Converts item points, y up, into ImGui list points, y down: screen canvases are flipped at the
// screen height, world canvases magnified and negated. ToCanvas undoes the world mapping.
constexpr float kPlateUnits = 1024;
}  // namespace

UiSpace::UiSpace(float screenHeight, float scaleFactor) : screenHeight_(screenHeight), scaleFactor_(scaleFactor) {}

UiSpace::UiSpace(const Canvas& canvas) : screenHeight_(0), world_(true) {
  const Vec2 size = canvas.CanvasSize();
  const float longest = std::max(std::abs(size.x), std::abs(size.y));
  // A 4 by 2 canvas gets 256 units per item unit and so spans 1024 by 512. A size near zero or not
  // finite falls back to 1.
  unitsPerItem_ = longest > 1e-6f && std::isfinite(longest) ? kPlateUnits / longest : 1;
}

ImVec2 UiSpace::operator()(Vec2 p) const {
  if (!world_) return {p.x, screenHeight_ - p.y};
  return {p.x * unitsPerItem_, -p.y * unitsPerItem_};
}

Mat4 UiSpace::ToCanvas() const {
  if (!world_) return Mat4{1};
  return glm::scale(Mat4{1}, Vec3{1 / unitsPerItem_, -1 / unitsPerItem_, 1});
}

uint64_t UiSpace::Signature() const {
  return SignatureHash().Add(screenHeight_).Add(scaleFactor_).Add(world_).Add(unitsPerItem_).value();
}

ImVec4 UiSpace::ClipOf(const Rect& rect) const {
  // Starts inverted so the first corner sets every bound; the flip swaps top and bottom, hence the
  // min and max.
  ImVec4 out{1e9f, 1e9f, -1e9f, -1e9f};
  for (Vec2 c : Corners(rect)) {
    const ImVec2 p = (*this)(c);
    out = {std::min(out.x, p.x), std::min(out.y, p.y), std::max(out.z, p.x), std::max(out.w, p.y)};
  }
  return out;
}

}  // namespace engine
