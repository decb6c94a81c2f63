// Canvas scaling: a reference resolution matched on width, height or between them.
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

REGISTER_COMPONENT(Canvas);

void Canvas::ReadFields(FieldReader& f) {
  f("renderMode", renderMode)("sortingOrder", sortingOrder)("referenceResolution", referenceResolution);
  f("matchWidthOrHeight", matchWidthOrHeight)("scaleFactor", scaleFactor);
}

void Canvas::Awake() { UiSystem::Of(Engine::Get()); }

bool Canvas::isRootCanvas() const {
  const Transform* parent = transform()->parent();
  return !parent || !parent->gameObject()->GetComponentInParent<Canvas>();
}

float Canvas::ScaleFactor() const {
  if (!isScreenSpace()) return 1;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return scaleFactor > 0 ? scaleFactor : 1;
  float logW = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
  float logH = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(logW + (logH - logW) * match);
}

Vec2 Canvas::CanvasSize() const {
  if (isScreenSpace()) {
    float s = ScaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
  }
  RectTransform* rt = RectTransform::Of(*gameObject());
  return rt ? rt->sizeDelta : Vec2{0, 0};
}

}  // namespace engine
