// Image fills: linear fills shrink the rectangle; radial fills sweep a fan from a pivot, each
// ray ending on the rectangle's edge.
#include "engine/render/ui_image_drawer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/textures.h"
#include "engine/render/ui_space.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

using Fill = Image::FillMethod;

// A radial fill's pivot (fraction of the rectangle), clockwise start direction and sweep, in
// degrees counter-clockwise from +x with y up, per fill origin.
struct Sweep {
  Vec2 pivot;
  float start, total;
};

// Picks the table row for a fill origin; an origin outside 0 to 3 is clamped, and a method other
// than Radial180 or Radial90 uses the full circle. Radial90 with origin 0, for example, pivots on
// the bottom-left corner and starts at 90 degrees (up), so a clockwise fill ends at 0 degrees
// (right).
Sweep SweepOf(Fill method, int origin) {
  origin = std::clamp(origin, 0, 3);
  static constexpr Sweep k360[] = {{{0.5f, 0.5f}, -90, 360}, {{0.5f, 0.5f}, 0, 360}, {{0.5f, 0.5f}, 90, 360}, {{0.5f, 0.5f}, 180, 360}};
  static constexpr Sweep k180[] = {{{0.5f, 0}, 180, 180}, {{0, 0.5f}, 90, 180}, {{0.5f, 1}, 0, 180}, {{1, 0.5f}, -90, 180}};
  static constexpr Sweep k90[] = {{{0, 0}, 90, 90}, {{0, 1}, 0, 90}, {{1, 1}, -90, 90}, {{1, 0}, 180, 90}};
  if (method == Fill::Radial180) return k180[origin];
  if (method == Fill::Radial90) return k90[origin];
  return k360[origin];
}

// Where a ray from `from` (inside `r`) along `angle` leaves the rectangle.
Vec2 EdgePoint(const Rect& r, Vec2 from, float degrees) {
  const float a = glm::radians(degrees);
  const Vec2 d{std::cos(a), std::sin(a)};
  float t = 1e9f;
  // The nearest edge ahead of the ray wins. Directions within 1e-6 of an axis skip the edges
  // parallel to it: at 90 degrees the float cosine is about -4e-8, and from a pivot on the left
  // edge that would count as hitting the edge at distance 0 and collapse the ray onto the pivot.
  if (d.x > 1e-6f) t = std::min(t, (r.x + r.width - from.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (r.x - from.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (r.y + r.height - from.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (r.y - from.y) / d.y);
  return from + d * std::max(t, 0.0f);
}

// Points outside `r` give coordinates beyond 0 to 1, which tiling relies on; the 1e-6 floors avoid
// dividing by zero for an empty rectangle.
ImVec2 Uv(const Rect& r, Vec2 p) {
  // Texture rows run top down while y runs up.
  return {(p.x - r.x) / std::max(r.width, 1e-6f), 1 - (p.y - r.y) / std::max(r.height, 1e-6f)};
}

// `shape` is what gets covered and `uvFrame` is where one whole picture would lie. A half-filled
// bar passes the full rectangle as frame, so it samples u from 0 to 0.5 and the picture is cropped
// rather than squeezed.
void Quad(ImDrawList& list, ImTextureID texture, const UiSpace& space, const Rect& shape, const Rect& uvFrame, ImU32 colour) {
  const auto c = UiSpace::Corners(shape);
  list.AddImageQuad(texture, space(c[0]), space(c[1]), space(c[2]), space(c[3]), Uv(uvFrame, c[0]),
                    Uv(uvFrame, c[1]), Uv(uvFrame, c[2]), Uv(uvFrame, c[3]), colour);
}

// A plain image turned about its pivot by its object's rotation about the screen axis (a pointing
// hand); rectangles themselves never turn.
bool TurnedQuad(ImDrawList& list, ImTextureID texture, const UiSpace& space, const Image& image, const Rect& r, ImU32 colour) {
  const RectTransform* own = RectTransform::Of(*image.gameObject());
  const Canvas* canvas = own ? own->rootCanvas() : nullptr;
  if (!canvas || !canvas->isScreenSpace()) return false;  // world canvases turn with their objects in 3D
  const float degrees = image.transform()->eulerAngles().z;
  // The remainder folds whole turns away, so 359.995 degrees counts as -0.005 and takes the plain
  // path; returning false tells the caller to draw the image unturned.
  if (std::abs(std::remainder(degrees, 360.0f)) < 0.01f) return false;
  const Vec2 pivot = r.min() + Vec2(own->pivot) * r.size();
  const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
  const auto corners = UiSpace::Corners(r);
  ImVec2 p[4];
  for (int i = 0; i < 4; ++i) {
    // The turn happens with y up, before `space` flips the point, so positive angles run
    // counter-clockwise. Texture coordinates below come from the unturned corners, which makes the
    // picture turn with its shape.
    const Vec2 d = corners[static_cast<size_t>(i)] - pivot;
    p[i] = space(pivot + Vec2{d.x * c - d.y * s, d.x * s + d.y * c});
  }
  list.AddImageQuad(texture, p[0], p[1], p[2], p[3], Uv(r, corners[0]), Uv(r, corners[1]), Uv(r, corners[2]), Uv(r, corners[3]),
                    colour);
  return true;
}

void RadialFill(ImDrawList& list, ImTextureID texture, const UiSpace& space, const Image& image, const Rect& r, ImU32 colour) {
  const Sweep s = SweepOf(image.fillMethod, image.fillOrigin);
  const float swept = s.total * image.fillAmount();
  // A counter-clockwise fill starts where the clockwise one would end, so both cover the same
  // sector when full. For a start of 90 and a total of 90 it runs from 0 up to 90.
  const float start = image.fillClockwise ? s.start : s.start - s.total;
  const float direction = image.fillClockwise ? -1.0f : 1.0f;
  const Vec2 pivot = r.min() + s.pivot * r.size();
  // About one ray per 6 degrees: a half-filled circle sweeps 180 degrees in 30 steps. The minimum
  // of 2 keeps the division below away from zero when the fill is empty.
  const int steps = std::max(2, static_cast<int>(swept / 6));
  std::vector<Vec2> rim;
  for (int i = 0; i <= steps; ++i) rim.push_back(EdgePoint(r, pivot, start + direction * swept * static_cast<float>(i) / static_cast<float>(steps)));
  // Each slice is a triangle from the pivot to two neighbouring rim points, passed as a quad with
  // its last corner repeated.
  for (size_t i = 0; i + 1 < rim.size(); ++i)
    list.AddImageQuad(texture, space(pivot), space(rim[i]), space(rim[i + 1]), space(rim[i + 1]), Uv(r, pivot), Uv(r, rim[i]),
                      Uv(r, rim[i + 1]), Uv(r, rim[i + 1]), colour);
}

Rect LinearFill(const Image& image, const Rect& r) {
  Rect shown = r;
  const float f = image.fillAmount();
  const bool fromFar = image.fillOrigin == 1;  // right for horizontal, top for vertical
  if (image.fillMethod == Fill::Horizontal) {
    // With x 10, width 200 and a fill of 0.25 the bar is 50 wide, at x 10 from the near side or x
    // 160 from the far one.
    shown.width = r.width * f;
    if (fromFar) shown.x = r.x + r.width - shown.width;
  } else {
    shown.height = r.height * f;
    if (fromFar) shown.y = r.y + r.height - shown.height;
  }
  return shown;
}

Rect KeepAspect(const Rect& r, int width, int height) {
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  Rect fitted = r;
  // Whichever side is too long for the picture shrinks, and the result is centred. A square
  // picture in a 200 by 100 rectangle becomes 100 by 100, moved 50 to the right.
  if (r.width / std::max(r.height, 1e-6f) > aspect) fitted.width = r.height * aspect;
  else fitted.height = r.width / aspect;
  fitted.x = r.x + (r.width - fitted.width) * 0.5f;
  fitted.y = r.y + (r.height - fitted.height) * 0.5f;
  return fitted;
}

}  // namespace

void DrawUiRect(ImDrawList& list, const UiSpace& space, const Rect& rect, ImU32 colour) {
  const auto c = UiSpace::Corners(rect);
  list.AddQuadFilled(space(c[0]), space(c[1]), space(c[2]), space(c[3]), colour);
}

void DrawUiImage(ImDrawList& list, const UiSpace& space, Textures& textures, const Image& image, Rect rect, float alpha) {
  const Color c = image.color;
  const ImU32 colour = ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a * alpha});
  // Tested on the packed colour, so an alpha that rounds to 0 of 255 also stops here, before the
  // picture is loaded.
  if ((colour & IM_COL32_A_MASK) == 0 || rect.width <= 0 || rect.height <= 0) return;
  const Textures::Texture& texture = textures.Get(image.sprite);
  // Without a sprite the texture is the 1x1 white texel, whose aspect would force a plain
  // rectangle into a square.
  if (image.preserveAspect && !image.sprite.empty()) rect = KeepAspect(rect, texture.width, texture.height);
  const auto id = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture.id));
  const bool filled = image.type == Image::Type::Filled;
  if (image.type == Image::Type::Tiled && !image.sprite.empty()) {
    // One texel per unit, repeating from the top-left corner.
    const auto tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
    // The frame is one tile hanging from the top edge, and the textures' repeat wrapping does the
    // rest: a rectangle 100 high with a 32-texel picture runs from v 0 at the top to 3.125 at the
    // bottom.
    Quad(list, id, space, rect, {rect.x, rect.y + rect.height - th, tw, th}, colour);
    return;
  }
  if (filled && (image.fillMethod == Fill::Horizontal || image.fillMethod == Fill::Vertical))
    Quad(list, id, space, LinearFill(image, rect), rect, colour);
  else if (filled)
    RadialFill(list, id, space, image, rect, colour);
  else if (!TurnedQuad(list, id, space, image, rect, colour))
    Quad(list, id, space, rect, rect, colour);
}

}  // namespace engine
