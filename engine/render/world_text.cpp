// TextMesh placing: the text's lines in its object's x (right) and y (up), its letters
// `characterSize` tall, read the right way round from whichever side the camera looks at it.
#include "engine/render/world_text.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/graphics/text_mesh.h"
#include "engine/render/frustum.h"
#include "engine/render/imgui_layer.h"
#include "engine/render/world_ui_renderer.h"

namespace engine {

namespace {
// Letters smaller than this on screen cannot be read and are left out.
constexpr float kSmallestPixels = 1;
}  // namespace

void DrawWorldTexts(WorldUiRenderer& out, const ImGuiLayer& fonts, const Camera& camera) {
  const Mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
  const Frustum frustum(viewProjection);
  const Vec3 eye = camera.transform()->position();
  const float pixelsPerUnitAtOne =
      static_cast<float>(Screen::height()) / (2 * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
  ImFont* font = fonts.regular();
  constexpr float kSize = ImGuiLayer::kBaseSize;  // glyphs laid out at the atlas's own size
  for (const TextMesh* t : Engine::Get().FindObjectsOfType<TextMesh>()) {
    if (!t->enabled() || t->text.empty()) continue;
    const Mat4 objectToWorld = t->transform()->localToWorldMatrix();
    const float scale = t->characterSize / kSize;
    const ImVec2 extent = font->CalcTextSizeA(kSize, 1e9f, 0, t->text.c_str());
    const Vec3 centre(objectToWorld[3]);
    const float widest = std::max(glm::length(Vec3(objectToWorld[0])), glm::length(Vec3(objectToWorld[1])));
    const float radius = 0.5f * std::hypot(extent.x, extent.y) * scale * widest;
    if (!frustum.Sees(centre, radius)) continue;
    const float letterPixels = t->characterSize * glm::length(Vec3(objectToWorld[1])) * pixelsPerUnitAtOne /
                               std::max(glm::distance(eye, centre), 1e-3f);
    if (letterPixels < kSmallestPixels) continue;
    // Read from its back (a label turned towards the camera, a number on the far side of a door),
    // the lines run the other way so they still read left to right.
    const bool fromBehind = glm::dot(eye - centre, Vec3(objectToWorld[2])) > 0;
    Mat4 plateToWorld = fromBehind ? glm::scale(objectToWorld, Vec3{-1, 1, 1}) : objectToWorld;
    plateToWorld = glm::translate(plateToWorld, Vec3{-extent.x * 0.5f * scale, extent.y * 0.5f * scale, 0});
    plateToWorld = glm::scale(plateToWorld, Vec3{scale, -scale, 1});
    const Color c = t->color;
    out.Plate().AddText(font, kSize, {0, 0}, ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}), t->text.c_str());
    out.Place(plateToWorld);
  }
}

}  // namespace engine
