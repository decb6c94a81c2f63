// RectTransform geometry: each element's frame follows from its parent's frame and its anchors.
#include "engine/ui/rect_transform.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_changes.h"

namespace engine {

// Derives each element's frame on demand and caches it. A read first refreshes the links to the
// nearest element or canvas above, then the parent's frame, and derives its own again only if
// something it follows has changed. Writes merely invalidate the element itself; descendants
// notice on their next read, because the parent's frame version differs. The rectangles and the
// reparenting and sizing calls are all built on that frame.
REGISTER_COMPONENT(RectTransform);

void RectTransform::ReadFields(FieldReader& f) {
  f("anchorMin", anchorMin);
  f("anchorMax", anchorMax);
  f("pivot", pivot);
  f("sizeDelta", sizeDelta);
  f("anchoredPosition", anchoredPosition);
}

// Elements coming or going change who follows whom; being shown or hidden changes layouts and
// draw lists.
void RectTransform::Awake() { UiChanges::BumpEpoch(); }
void RectTransform::OnDestroy() { UiChanges::BumpEpoch(); }

void RectTransform::OnEnable() {
  UiChanges::BumpLayout();
  if (Canvas* canvas = rootCanvas()) canvas->MarkDrawChanged();
}

// Hiding needs the same two signals as showing.
void RectTransform::OnDisable() { OnEnable(); }

void RectTransform::MarkChanged() {
  // Descendants are not visited here; they compare this element's frame version when they are next
  // read.
  frameValid_ = false;
  UiChanges::BumpLayout();
  if (Canvas* canvas = rootCanvas()) canvas->MarkDrawChanged();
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
  // The origin is where the pivot lies. On an 800 by 600 screen-space canvas a centred pivot gives
  // (400, 300), which puts the bottom-left corner at (0, 0).
  f.origin = canvas.isScreenSpace() ? pivot * f.size : Vec2{0, 0};
  return f;
}

const Canvas* RootCanvasOn(const GameObject& object) {
  const Canvas* canvas = object.GetComponent<Canvas>();
  return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

Vec2 ScaleXY(const Transform* t) { return {t->localScale->x, t->localScale->y}; }

}  // namespace

const RectTransform::Links& RectTransform::links() const {
  const uint64_t epoch = UiChanges::Epoch();
  if (links_.epoch == epoch) return links_;
  links_ = Links{};
  links_.epoch = epoch;
  // A new epoch may bring another parent, so the cached frame cannot be kept even if no field was
  // written.
  frameValid_ = false;
  links_.ownRootCanvas = RootCanvasOn(*gameObject());
  // The nearest ancestor element, skipping plain objects in between; a root canvas counts as an
  // element even without a RectTransform of its own.
  for (const Transform* p = transform()->parent(); p; p = p->parent()) {
    if (const RectTransform* rt = RectTransform::Of(*p->gameObject())) {
      links_.parent = rt;
      break;
    }
    if (const Canvas* canvas = RootCanvasOn(*p->gameObject())) {
      links_.parentCanvas = canvas;
      break;
    }
  }
  // The walk starts at this object and goes on to the top, each canvas replacing the one before,
  // so the topmost wins.
  for (const Transform* t = transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) links_.topCanvas = c;
  return links_;
}

RectTransform::Frame RectTransform::ParentFrame() const {
  const Links& l = links();
  if (l.parent) return l.parent->frame();
  if (l.parentCanvas) return engine::CanvasFrame(*l.parentCanvas, {0.5f, 0.5f});
  // With nothing above, the parent is a zero-sized frame at the origin with scale 1, and the size
  // comes from sizeDelta alone.
  return {};
}

// The returned reference points at the cache, which a later call may overwrite; copy the frame to
// compare it across a change.
const RectTransform::Frame& RectTransform::frame() const {
  const Links& l = links();
  bool fresh = !frameValid_;
  const Vec2 scale = ScaleXY(transform());
  if (scale != scaleSeen_) fresh = true;
  // Canvas frames follow the screen; a canvas's own settings changing is a new epoch.
  if (l.ownRootCanvas || (!l.parent && l.parentCanvas)) {
    if (Screen::width() != screenWidthSeen_ || Screen::height() != screenHeightSeen_) fresh = true;
  }
  uint64_t parentVersion = 0;
  const Frame* parent = nullptr;
  if (!l.ownRootCanvas && l.parent) {
    // The parent's frame must be read before its version, because that read is what brings the
    // version up to date.
    parent = &l.parent->frame();
    parentVersion = l.parent->frameVersion_;
    if (parentVersion != parentVersionSeen_) fresh = true;
  }
  if (!fresh) return frame_;
  Frame derived;
  if (l.ownRootCanvas) derived = engine::CanvasFrame(*l.ownRootCanvas, pivot);
  else if (parent) derived = FrameIn(*parent);
  else derived = FrameIn(ParentFrame());
  // The version moves only when the frame really differs, so a write without effect does not make
  // the descendants derive again. The counter is shared by all elements, so frames of two
  // different parents never carry the same version; 0 means never derived.
  if (frameVersion_ == 0 || derived != frame_) frameVersion_ = ++versionCounter_;
  frame_ = derived;
  frameValid_ = true;
  scaleSeen_ = scale;
  parentVersionSeen_ = parentVersion;
  screenWidthSeen_ = Screen::width();
  screenHeightSeen_ = Screen::height();
  return frame_;
}

RectTransform::Frame RectTransform::CanvasFrame(const Canvas& canvas, const RectTransform* own) {
  return engine::CanvasFrame(canvas, own ? own->pivot : Vec2{0.5f, 0.5f});
}

RectTransform::Frame RectTransform::FrameIn(const Frame& parent) const {
  Frame f;
  // Mirroring is inherited, and a mirrored element inside a mirrored parent is not flipped back.
  f.mirrored = parent.mirrored || mirrored;
  Vec2 aMin = anchorMin, aMax = anchorMax, pv = pivot, position = anchoredPosition;
  if (f.mirrored) {
    // The two anchors trade places so that the minimum stays the smaller: 0 to 0.25 becomes 0.75
    // to 1.
    aMin.x = 1 - anchorMax->x;
    aMax.x = 1 - anchorMin->x;
    pv.x = 1 - pivot->x;
    position.x = -position.x;
  }
  // Parent coordinates start at its pivot. In a 200 by 100 parent with a centred pivot the corner
  // is (-100, -50); anchors at (0, 1) give (-100, 50), and a position of (60, -45) puts the
  // child's pivot at (-40, 5).
  Vec2 parentMin = -parent.pivot * parent.size;
  Vec2 lo = parentMin + aMin * parent.size;
  Vec2 hi = parentMin + aMax * parent.size;
  Vec2 pivotLocal = lo + (hi - lo) * pv + position;
  f.size = (aMax - aMin) * parent.size + sizeDelta;
  f.pivot = pv;
  f.origin = parent.origin + parent.scale * pivotLocal;
  // The element's own scale affects its rectangle and its children, but not its own origin.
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
  // Taken before the move, while the old parent still determines the rectangle.
  const Rect before = canvasRect();
  transform()->SetParent(parent, worldPositionStays);
  if (!worldPositionStays) return;
  Frame now = frame();
  // The lower bounds keep the divisions below finite when a scale is zero.
  Vec2 scale = glm::max(glm::abs(now.scale), Vec2{1e-6f, 1e-6f});
  Vec2 parentScale = scale / glm::max(glm::abs(ScaleXY(transform())), Vec2{1e-6f, 1e-6f});
  // The old canvas size is converted to the new local units. A width of 100 under scale 2 must
  // become 50, so a present width of 80 changes sizeDelta by -30.
  sizeDelta += before.size() / scale - now.size;
  Vec2 wantedOrigin = before.min() + now.pivot * before.size();
  Vec2 origin = frame().origin;
  // The position is multiplied by the parent's scale only, so the element's own scale is divided
  // out first.
  Vec2 shift = (wantedOrigin - origin) / parentScale;
  if (now.mirrored) shift.x = -shift.x;  // the position is read reflected
  anchoredPosition += shift;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const Frame parent = ParentFrame();
  int a = axis == 0 ? 0 : 1;
  // Solves size = anchor span * parent size + sizeDelta. Stretched fully over a 400-wide parent, a
  // width of 300 needs a sizeDelta of -100.
  sizeDelta.Set(a, size - (anchorMax[a] - anchorMin[a]) * parent.size[a]);
}

Canvas* RectTransform::rootCanvas() const { return links().topCanvas; }

float RectTransform::canvasScale() const {
  Canvas* canvas = rootCanvas();
  return canvas ? canvas->ScaleFactor() : 1;
}

}  // namespace engine
