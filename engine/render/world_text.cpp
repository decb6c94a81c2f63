// TextMesh drawing: projected centre, letter height from the camera's view, centred on its point,
// left out where a wall stands between the camera and the text.
#include "engine/render/world_text.h"

#include <imgui.h>

#include <cmath>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/graphics/text_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/imgui_layer.h"

namespace engine {

namespace {
// Texts draw over the scene, so one behind a wall would show through it. The object a text is
// written on (a monitor's box, a sign's board) hides it only from behind; a text reads from the side
// its forward axis points away from.
bool Hidden(const Camera& camera, const Transform& text) {
  const Vec3 eye = camera.transform()->position(), point = text.position();
  const float distance = glm::distance(eye, point);
  RaycastHit hit;
  if (distance < 0.2f || !Physics::Raycast(eye, (point - eye) / distance, hit, distance)) return false;
  if (hit.collider->isTrigger || hit.distance >= distance - 0.1f) return false;
  const bool fromFront = glm::dot(eye - point, text.forward()) < 0;
  return !(fromFront && text.IsChildOf(hit.collider->transform()));
}
}  // namespace

void DrawWorldTexts(ImDrawList& list, const ImGuiLayer& fonts, const Camera& camera) {
  const float pixelsPerUnitAtOne =
      static_cast<float>(Screen::height()) / (2 * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
  for (const TextMesh* t : Engine::Get().FindObjectsOfType<TextMesh>()) {
    if (!t->enabled() || t->text.empty()) continue;
    const Vec3 p = camera.WorldToScreenPoint(t->transform()->position());
    if (p.z <= camera.nearClipPlane || p.z > camera.farClipPlane) continue;
    const float size = t->characterSize * pixelsPerUnitAtOne / p.z;
    if (size < 1) continue;
    const ImVec2 extent = fonts.regular()->CalcTextSizeA(size, 1e9f, 0, t->text.c_str());
    const ImVec2 at{p.x - extent.x * 0.5f, static_cast<float>(Screen::height()) - p.y - extent.y * 0.5f};
    // Only what reaches into the screen is worth the ray to the camera.
    if (at.x + extent.x < 0 || at.y + extent.y < 0 || at.x > static_cast<float>(Screen::width()) ||
        at.y > static_cast<float>(Screen::height()) || Hidden(camera, *t->transform()))
      continue;
    const Color c = t->color;
    list.AddText(fonts.regular(), size, at, ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}), t->text.c_str());
  }
}

}  // namespace engine
