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
#include "engine/ui/ui_changes.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Settings and lifecycle events bump the UI epoch, while smaller changes below climb to the root
// canvas and raise its own draw or content counter. ScaleFactor compares the screen with the
// reference resolution, and CanvasSize divides the screen by that scale to get canvas units.
REGISTER_COMPONENT(Canvas);

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

void Canvas::ReadFields(FieldReader& f) {
  f("renderMode", renderMode);
  f("sortingOrder", sortingOrder);
  f("referenceResolution", referenceResolution);
  f("matchWidthOrHeight", matchWidthOrHeight);
  f("scaleFactor", scaleFactor);
}

void Canvas::Awake() {
  UiSystem::Of(Engine::Get());
  UiChanges::BumpEpoch();
}

// A canvas coming, going or switching on or off changes which trees are laid out and drawn.
void Canvas::OnEnable() { UiChanges::BumpEpoch(); }
void Canvas::OnDisable() { UiChanges::BumpEpoch(); }
void Canvas::OnDestroy() { UiChanges::BumpEpoch(); }
void Canvas::MarkChanged() { UiChanges::BumpEpoch(); }

// An object with a RectTransform takes the root from there. For others the walk goes to the top
// without stopping early, each canvas replacing the last, so the highest one wins.
Canvas* Canvas::RootAbove(const GameObject& object) {
  if (const RectTransform* rt = RectTransform::Of(object)) return rt->rootCanvas();
  Canvas* found = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
  return found;
}

void Canvas::MarkDrawChangedAbove(const GameObject* object) {
  if (Canvas* canvas = object ? RootAbove(*object) : nullptr) canvas->MarkDrawChanged();
}

void Canvas::MarkContentChangedAbove(const GameObject* object) {
  if (Canvas* canvas = object ? RootAbove(*object) : nullptr) canvas->MarkContentChanged();
}

bool Canvas::isRootCanvas() const {
  // The search starts at the parent so that this canvas does not count itself.
  const Transform* parent = transform()->parent();
  return !parent || !parent->gameObject()->GetComponentInParent<Canvas>();
}

float Canvas::ScaleFactor() const {
  if (!isScreenSpace()) return 1;
  const Vec2 reference = referenceResolution;
  // A side of zero or less cannot be divided by, so the plain factor applies, or 1 when that is
  // not positive.
  if (reference.x <= 0 || reference.y <= 0) return scaleFactor > 0 ? scaleFactor.get() : 1.0f;
  float logW = std::log2(static_cast<float>(Screen::width()) / reference.x);
  float logH = std::log2(static_cast<float>(Screen::height()) / reference.y);
  float match = std::clamp(matchWidthOrHeight.get(), 0.0f, 1.0f);
  // Blending logarithms lets opposite ratios cancel. A 2000 x 500 screen against 1000 x 1000 gives
  // logs 1 and -1; a match of 0.5 yields exp2(0) = 1, where averaging the ratios would give 1.25.
  return std::exp2(logW + (logH - logW) * match);
}

Vec2 Canvas::CanvasSize() const {
  if (isScreenSpace()) {
    float s = ScaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
  }
  RectTransform* rt = RectTransform::Of(*gameObject());
  return rt ? rt->sizeDelta.get() : Vec2{0, 0};
}

}  // namespace engine
