// Camera projection in the engine's left-handed, +z-forward convention.
#include "engine/core/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/screen.h"

namespace engine {

// Turns a camera's pose and lens fields into view and projection matrices, and converts between
// screen pixels and world space. Screen's size lives in the file-level variables below, and
// aspect() reads it for both the projection and the rays, so drawing and picking use the same
// proportions. ScreenPointToRay scales pixels to 0..1 and leaves the rest to ViewportPointToRay,
// while WorldToScreenPoint goes the other way through both matrices.
REGISTER_COMPONENT(Camera);

namespace {
int gWidth = 1280, gHeight = 720;
float gDpi = 160;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
float Screen::dpi() { return gDpi; }
void Screen::SetSize(int w, int h) {
  // Each side is at least 1, so aspect() and ScreenPointToRay never divide by zero.
  gWidth = w > 0 ? w : 1;
  gHeight = h > 0 ? h : 1;
}
void Screen::SetDpi(float d) { gDpi = d > 0 ? d : gDpi; }

Camera* Camera::main() {
  for (Camera* c : Engine::Get().FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled() && c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

Camera* Camera::Topmost() {
  Camera* best = nullptr;
  for (Camera* c : Engine::Get().FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled() && (!best || c->depth >= best->depth)) best = c;
  return best;
}

void Camera::ReadFields(FieldReader& f) {
  f("fieldOfView", fieldOfView)("nearClipPlane", nearClipPlane)("farClipPlane", farClipPlane);
  f("backgroundColor", backgroundColor)("depth", depth);
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Mat4 Camera::viewMatrix() const {
  const Transform& t = *transform();
  const Vec3 eye = t.position();
  return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

Mat4 Camera::projectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ViewportPointToRay(Vec2 v) const {
  // Through the near plane at viewport point v (0..1, origin bottom-left).
  const float halfH = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float halfW = halfH * aspect();
  // A point on the plane one unit ahead, in camera space. With a 60 degree view at 1280x720, halfH
  // is about 0.577 and halfW 1.026, so v = (1, 1) gives (1.026, 0.577, 1) and the centre gives (0,
  // 0, 1).
  const Vec3 local{(v.x * 2 - 1) * halfW, (v.y * 2 - 1) * halfH, 1};
  const Transform& t = *transform();
  Ray ray;
  ray.direction = glm::normalize(t.rotation() * local);
  ray.origin = t.position() + ray.direction * nearClipPlane;
  return ray;
}

Ray Camera::ScreenPointToRay(Vec2 p) const {
  return ViewportPointToRay({p.x / static_cast<float>(Screen::width()), p.y / static_cast<float>(Screen::height())});
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec4 clip = projectionMatrix() * viewMatrix() * Vec4(world, 1);
  const Vec3 local = transform()->InverseTransformPoint(world);
  // A w near zero means the point is level with the eye and has no projection, so x and y are set
  // to 0 instead of dividing.
  if (std::abs(clip.w) < 1e-6f) return {0, 0, local.z};
  const Vec3 ndc = Vec3(clip) / clip.w;
  // Behind the camera w is negative and x and y come out mirrored, so callers must check z before
  // using them.
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(Screen::width()),
          (ndc.y * 0.5f + 0.5f) * static_cast<float>(Screen::height()), local.z};
}

}  // namespace engine
