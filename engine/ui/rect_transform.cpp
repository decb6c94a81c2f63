// RectTransform geometry: each element's frame follows from its parent's frame and its anchors.
#include "engine/ui/rect_transform.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

REGISTER_COMPONENT(RectTransform);

void RectTransform::ReadFields(FieldReader& f) {
  f("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)("sizeDelta", sizeDelta);
  f("anchoredPosition", anchoredPosition);
}

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
  GameObject* o = Engine::Get().CreateObject(std::move(name), parent);
  return o->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(const GameObject& object) { return object.GetComponent<RectTransform>(); }

namespace {

// A root canvas covers the screen (screen space) or sits at its object's origin (world space).
RectTransform::Frame CanvasFrame(const Canvas& canvas, Vec2 pivot) {
  RectTransform::Frame f;
  f.size = canvas.CanvasSize();
  f.pivot = pivot;
  f.origin = canvas.isScreenSpace() ? pivot * f.size : Vec2{0, 0};
  return f;
}

const Canvas* RootCanvasOn(const GameObject& object) {
  const Canvas* canvas = object.GetComponent<Canvas>();
  return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

// The frame of the nearest ancestor element, skipping plain objects in between; a root canvas
// counts as an element even without a RectTransform of its own.
RectTransform::Frame ParentFrame(const Transform* t) {
  for (const Transform* p = t->parent(); p; p = p->parent()) {
    if (RectTransform* rt = RectTransform::Of(*p->gameObject())) return rt->frame();
    if (const Canvas* canvas = RootCanvasOn(*p->gameObject())) return CanvasFrame(*canvas, {0.5f, 0.5f});
  }
  return {};
}

Vec2 ScaleXY(const Transform* t) { return {t->localScale->x, t->localScale->y}; }

}  // namespace

RectTransform::Frame RectTransform::frame() const {
  if (const Canvas* canvas = RootCanvasOn(*gameObject())) return engine::CanvasFrame(*canvas, pivot);
  return FrameIn(ParentFrame(transform()));
}

RectTransform::Frame RectTransform::CanvasFrame(const Canvas& canvas, const RectTransform* own) {
  return engine::CanvasFrame(canvas, own ? own->pivot : Vec2{0.5f, 0.5f});
}

RectTransform::Frame RectTransform::FrameIn(const Frame& parent) const {
  Vec2 parentMin = -parent.pivot * parent.size;
  Vec2 lo = parentMin + anchorMin * parent.size;
  Vec2 hi = parentMin + anchorMax * parent.size;
  Vec2 pivotLocal = lo + (hi - lo) * pivot + anchoredPosition;
  Frame f;
  f.size = (anchorMax - anchorMin) * parent.size + sizeDelta;
  f.pivot = pivot;
  f.origin = parent.origin + parent.scale * pivotLocal;
  f.scale = parent.scale * ScaleXY(transform());
  return f;
}

Rect RectTransform::rect() const {
  Frame f = frame();
  return {-f.pivot.x * f.size.x, -f.pivot.y * f.size.y, f.size.x, f.size.y};
}

Rect RectTransform::canvasRect() const { return frame().rect(); }

Rect RectTransform::screenRect() const {
  Canvas* canvas = rootCanvas();
  Rect r = canvasRect();
  return canvas && canvas->isScreenSpace() ? r.Scaled(canvas->ScaleFactor()) : r;
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
  const Rect before = canvasRect();
  transform()->SetParent(parent, worldPositionStays);
  if (!worldPositionStays) return;
  Frame now = frame();
  Vec2 scale = glm::max(glm::abs(now.scale), Vec2{1e-6f, 1e-6f});
  Vec2 parentScale = scale / glm::max(glm::abs(ScaleXY(transform())), Vec2{1e-6f, 1e-6f});
  sizeDelta += before.size() / scale - now.size;
  Vec2 wantedOrigin = before.min() + pivot * before.size();
  Vec2 origin = frame().origin;
  anchoredPosition += (wantedOrigin - origin) / parentScale;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Frame parent = ParentFrame(transform());
  int a = axis == 0 ? 0 : 1;
  sizeDelta[a] = size - (anchorMax[a] - anchorMin[a]) * parent.size[a];
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
  return found;
}

float RectTransform::canvasScale() const {
  Canvas* canvas = rootCanvas();
  return canvas ? canvas->ScaleFactor() : 1;
}

}  // namespace engine
