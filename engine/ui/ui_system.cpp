// UiSystem: layout passes, hit testing, pointer event dispatch and draw lists.
#include "engine/ui/ui_system.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dimming_overlay.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_changes.h"
#include "engine/ui/ui_walker.h"

namespace engine {

namespace {

// The nearest enabled component implementing H on `start` or its ancestors.
template <class H>
H* FindHandler(GameObject* start, GameObject** owner = nullptr) {
  // The search begins at `start` itself and climbs to the root. Disabled components are passed
  // over, so a touch on a disabled handler goes on to an enabled one further up.
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
    for (auto& c : t->gameObject()->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<H*>(c.get())) {
        // Written only on a match, so HandlerObject's null stays in place when nothing is found.
        if (owner) *owner = t->gameObject();
        return h;
      }
    }
  }
  return nullptr;
}

template <class H>
GameObject* HandlerObject(GameObject* start) {
  GameObject* owner = nullptr;
  FindHandler<H>(start, &owner);
  return owner;
}

// Calls every enabled H on `target` itself (the object chosen when the touch began).
template <class H, class F>
void Send(GameObject* target, F&& call) {
  if (!target) return;
  // The handlers are gathered before the first call, because a handler may add or remove
  // components and that would upset a loop running over them directly.
  std::vector<H*> handlers;
  for (auto& c : target->components())
    if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) handlers.push_back(h);
  for (H* h : handlers) call(*h);
}

using CutOuts = std::vector<const GameObject*>;

bool IsCutOut(const CutOuts& cutOuts, const GameObject* object) {
  return std::find(cutOuts.begin(), cutOuts.end(), object) != cutOuts.end();
}

// Decides whether one node stops a touch at `point`: it must block raycasts, contain the point
// inside its clip, and carry at least one enabled graphic that is a raycast target. Cut-out
// objects let touches through, and so does an active dimming overlay wherever it says the point
// passes.
bool CatchesTouch(const UiNode& node, Vec2 point, const CutOuts& cutOuts) {
  if (!node.rect || !node.blocksRaycasts || !node.screenRect.Contains(point)) return false;
  if (node.clipped && !node.clip.Contains(point)) return false;
  bool target = false;
  for (Graphic* g : node.object->GetComponents<Graphic>()) target = target || (g->enabled() && g->raycastTarget);
  if (!target || IsCutOut(cutOuts, node.object)) return false;
  DimmingOverlay* overlay = node.object->GetComponent<DimmingOverlay>();
  return !(overlay && overlay->isActiveAndEnabled() && overlay->PassesThrough(point));
}

}  // namespace

UiSystem& UiSystem::Of(Engine& engine) {
  // Makes sure the input subsystem exists before this one is added, since BeginFrame takes its
  // touches, scrolling and typing from there.
  InputSystem::Of(engine);
  if (auto* existing = engine.GetSubsystem<UiSystem>()) return *existing;
  return *static_cast<UiSystem*>(engine.AddSubsystem(std::make_unique<UiSystem>()));
}

// Canvases are tried from last to first, and the first with a hit wins. Within a canvas the walk
// runs to its end and later nodes overwrite earlier ones, so the winner is the last match in the
// order in which BuildDrawList appends its items.
GameObject* UiSystem::Raycast(Vec2 point) const {
  std::vector<Canvas*> canvases = RootCanvases(true);
  CutOuts cutOuts = DimmingOverlay::ActiveCutOuts();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    GameObject* hit = nullptr;
    WalkCanvas(**it, [&](const UiNode& node) {
      if (CatchesTouch(node, point, cutOuts)) hit = node.object;
    });
    if (hit) return hit;
  }
  return nullptr;
}

GameObject* UiSystem::ClickTargetOf(GameObject* hit) { return HandlerObject<PointerClickHandler>(hit); }

namespace {

// Whether the canvas's active objects, depth first, are still `shape` (same objects, same order,
// same x-y scale); compares without building anything.
bool SameShape(const GameObject& object, const std::vector<std::pair<const Transform*, Vec2>>& shape, size_t& at) {
  // An inactive object is skipped with its whole subtree and uses up no entry, just as RecordShape
  // leaves it out. The two functions must keep the same order and the same skips, or a fresh cache
  // would look stale.
  if (!object.activeInHierarchy()) return true;
  const Transform& t = object.transform();
  if (at >= shape.size() || shape[at].first != &t || shape[at].second != Vec2{t.localScale->x, t.localScale->y})
    return false;
  // `at` counts the entries matched so far. True means only that the tree fits the start of
  // `shape`; the caller must also compare `at` with its size. If the last of five recorded objects
  // was deactivated, the walk succeeds with `at` at 4.
  ++at;
  for (const Transform* child : t.children())
    if (!SameShape(*child->gameObject(), shape, at)) return false;
  return true;
}

void RecordShape(const GameObject& object, std::vector<std::pair<const Transform*, Vec2>>& shape) {
  if (!object.activeInHierarchy()) return;
  const Transform& t = object.transform();
  shape.emplace_back(&t, Vec2{t.localScale->x, t.localScale->y});
  for (const Transform* child : t.children()) RecordShape(*child->gameObject(), shape);
}

// The canvas whose versions speak for `canvas`'s tree: itself, or the root above a nested one.
const Canvas& VersionSource(const Canvas& canvas) {
  if (canvas.isRootCanvas()) return canvas;
  const Canvas* root = Canvas::RootAbove(*canvas.gameObject());
  return root ? *root : canvas;
}

}  // namespace

// The returned reference points into the cache held by the canvas, so a later call for the same
// canvas can change its contents. `cutOutsNow_` is filled first because both the currency test and
// the build read it.
const std::vector<UiDrawItem>& UiSystem::DrawList(Canvas& canvas) const {
  if (!canvas.drawCache_) canvas.drawCache_ = std::make_unique<DrawListCache>();
  DrawListCache& cache = *canvas.drawCache_;
  DimmingOverlay::ActiveCutOuts(cutOutsNow_);
  if (!DrawListCurrent(canvas, cache)) BuildDrawList(canvas, cache);
  // Tints follow presses and interactability, which change without a signal: applied each call.
  if (!ApplyTints(cache)) {
    BuildDrawList(canvas, cache);
    ApplyTints(cache);
  }
  return cache.items;
}

// Compares the counters, screen size and cut-outs first and walks the object tree last, since that
// walk costs the most.
bool UiSystem::DrawListCurrent(Canvas& canvas, const DrawListCache& cache) const {
  if (!cache.valid || cache.epoch != UiChanges::Epoch() || cache.drawVersion != VersionSource(canvas).drawVersion())
    return false;
  if (cache.screenWidth != Screen::width() || cache.screenHeight != Screen::height()) return false;
  if (cache.cutOuts != cutOutsNow_) return false;
  size_t at = 0;
  return SameShape(*canvas.gameObject(), cache.shape, at) && at == cache.shape.size();
}

void UiSystem::BuildDrawList(Canvas& canvas, DrawListCache& cache) const {
  // Everything DrawListCurrent compares is recorded here; a new input to the draw list must be
  // added in both places.
  cache.valid = true;
  cache.epoch = UiChanges::Epoch();
  cache.drawVersion = VersionSource(canvas).drawVersion();
  cache.screenWidth = Screen::width();
  cache.screenHeight = Screen::height();
  cache.cutOuts = cutOutsNow_;
  cache.shape.clear();
  RecordShape(*canvas.gameObject(), cache.shape);
  cache.items.clear();
  cache.tinted.clear();
  const CutOuts& cutOuts = cutOutsNow_;
  WalkCanvas(canvas, [&](const UiNode& node) {
    if (!node.rect || IsCutOut(cutOuts, node.object)) return;
    Mask* mask = node.object->GetComponent<Mask>();
    // Leaves out the graphics of the mask object alone. The return ends this visit, not the walk,
    // so the objects inside the mask still get their items.
    if (mask && mask->enabled() && !mask->showMaskGraphic) return;
    DimmingOverlay* overlay = node.object->GetComponent<DimmingOverlay>();
    for (Graphic* g : node.object->GetComponents<Graphic>()) {
      if (!g->enabled()) continue;
      UiDrawItem item;
      item.graphic = g;
      item.rect = node.screenRect;
      item.clipped = node.clipped;
      item.clip = node.clip;
      item.alpha = node.alpha;
      item.depth = node.depth;
      if (overlay && overlay->isActiveAndEnabled()) item.overlay = overlay;
      cache.items.push_back(item);
    }
  });
  // Notes which items show each selectable's graphic, so that ApplyTints can write colors by index
  // without a search. The indexes hold only until `items` is next rebuilt.
  for (Selectable* s : canvas.gameObject()->GetComponentsInChildren<Selectable>()) {
    const Graphic* g = s->TintedGraphic();
    if (!g) continue;
    DrawListCache::Tinted tinted{s, g, {}};
    for (size_t i = 0; i < cache.items.size(); ++i)
      if (cache.items[i].graphic == g) tinted.items.push_back(i);
    cache.tinted.push_back(std::move(tinted));
  }
}

bool UiSystem::ApplyTints(DrawListCache& cache) const {
  for (const DrawListCache::Tinted& t : cache.tinted) {
    // A selectable that now tints another graphic makes the recorded indexes wrong. Some tints may
    // already have been written by then, which does no harm because DrawList rebuilds the items
    // and applies the tints again.
    if (t.selectable->TintedGraphic() != t.graphic) return false;
    const Color tint = t.selectable->Tint(IsPressed(*t.selectable->gameObject()));
    for (size_t i : t.items) cache.items[i].tint = tint;
  }
  return true;
}

Dropdown* UiSystem::ExpandedDropdown() const {
  for (Dropdown* d : FindObjectsOfType<Dropdown>())
    if (d->expanded()) return d;
  return nullptr;
}

// Looks through the fingers now down. Moved clears `pointerPress` when a drag takes over, so a
// button stops counting as pressed once its list starts to scroll.
bool UiSystem::IsPressed(const GameObject& object) const {
  for (const auto& [id, p] : pointers_)
    if (p.data.pointerPress.get() == &object) return true;
  return false;
}

InputField* UiSystem::FocusedInputField() const {
  for (InputField* f : FindObjectsOfType<InputField>())
    if (f->isFocused()) return f;
  return nullptr;
}

UiSystem::LayoutKey UiSystem::CurrentLayoutKey() {
  return {UiChanges::Layout(), UiChanges::Epoch(), Screen::width(), Screen::height()};
}

// The key is compared first, so the recorded groups are asked about their children only while the
// counters still match those taken after the last pass.
bool UiSystem::LayoutStale() const {
  if (!laidOut_ || CurrentLayoutKey() != laidOutKey_) return true;
  for (const LayoutGroup* group : layoutOrder_)
    if (group->ChildrenChanged()) return true;
  return false;
}

void UiSystem::RebuildLayouts() const {
  Engine* engine = Engine::Current();
  // Without an engine nothing is marked as laid out, so the next call tries again.
  if (!engine) return;
  ++layoutPasses_;
  // The order is kept between passes while the epoch stands still; a pass caused by a mere layout
  // change goes straight to placing.
  if (!laidOut_ || UiChanges::Epoch() != orderEpoch_) {
    // The groups under an enabled canvas, from the top of each tree down (a group's own size
    // may come from the group above it).
    std::vector<std::pair<int, LayoutGroup*>> groups;
    engine->ForEachObjectOfType<LayoutGroup>([&](LayoutGroup& group) {
      if (!group.isActiveAndEnabled()) return;
      // Counts the objects from the group up to the root, while `top` ends as the highest canvas
      // because each one found replaces the last. For a canvas holding a panel holding a group the
      // depth is 3, and a group directly inside that one gets 4 and is laid out later.
      int depth = 0;
      const Canvas* top = nullptr;
      for (const Transform* t = group.transform(); t; t = t->parent(), ++depth)
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>()) top = c;
      if (top && top->enabled()) groups.emplace_back(depth, &group);
    });
    // Being stable, the sort keeps groups of equal depth in the order in which the engine listed
    // them.
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    layoutOrder_.clear();
    for (const auto& [depth, group] : groups) layoutOrder_.push_back(group);
    orderEpoch_ = UiChanges::Epoch();
  }
  for (LayoutGroup* group : layoutOrder_) group->SetLayout();
  // Taken after the pass: what it placed is what it read.
  laidOutKey_ = CurrentLayoutKey();
  laidOut_ = true;
}

void UiSystem::AfterLateUpdate() {
  if (LayoutStale()) RebuildLayouts();
}

// Layouts are brought up to date before any touch is handled, so hit tests use the current
// rectangles. Typing is routed last and therefore follows the focus as this frame's touches left
// it.
void UiSystem::BeginFrame() {
  Engine* engine = Engine::Current();
  InputSystem* input = engine ? engine->GetSubsystem<InputSystem>() : nullptr;
  // End-of-frame work (destroys, loads) ran since the last pass.
  if (LayoutStale()) RebuildLayouts();
  if (!input) return;
  for (const Touch& touch : input->touches()) Dispatch(touch);
  RouteScroll(*input);
  RouteTyping(*input);
}

void UiSystem::Dispatch(const Touch& touch) {
  // Begins a new record even if the finger id is already known. For other phases an unknown finger
  // is ignored, since no press was recorded for it.
  if (touch.phase == TouchPhase::Began) return Began(touch);
  auto it = pointers_.find(touch.fingerId);
  if (it == pointers_.end()) return;
  Pointer& p = it->second;
  bool ends = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  // A finger that went down on an open list sends no events for the rest of its life; its record
  // stays until it lifts, so its moves and its lift reach nothing else.
  if (p.swallowed) {
    if (ends) pointers_.erase(it);
    return;
  }
  if (touch.phase == TouchPhase::Moved) Moved(p, touch);
  if (ends) {
    Ended(p, touch, touch.phase == TouchPhase::Canceled);
    // Erased only after Ended has returned, because `p` refers to the entry in the map.
    pointers_.erase(touch.fingerId);
  }
}

// Fixes the objects this finger will talk to until it lifts. They may differ: on a button inside a
// scrolling list, the button can be the click target while the list above it is the drag target.
void UiSystem::Began(const Touch& touch) {
  Pointer& p = pointers_[touch.fingerId];
  p = Pointer{};
  p.data.pointerId = touch.fingerId;
  p.data.position = p.data.pressPosition = touch.position;
  // The list gets the tap and the whole touch is swallowed, so the tap that picks an option cannot
  // also press what lies beneath.
  if (Dropdown* open = ExpandedDropdown()) {
    open->TapWhileExpanded(touch.position);
    p.swallowed = true;
    return;
  }
  GameObject* hit = Raycast(touch.position);
  InputField* focused = FocusedInputField();
  // A touch anywhere but on the focused field ends its editing. That includes empty space, where
  // the handler object is null and so differs from the field.
  if (focused && HandlerObject<PointerClickHandler>(hit) != focused->gameObject()) focused->DeactivateInputField();
  GameObject* down = HandlerObject<PointerDownHandler>(hit);
  p.clickTarget = HandlerObject<PointerClickHandler>(hit);
  // Falls back to the click target when nothing handles the press down, so IsPressed also works
  // for elements that handle clicks alone. `clickTarget` must therefore be set first.
  p.data.pointerPress = down ? down : p.clickTarget.get();
  p.data.pointerDrag = HandlerObject<DragHandler>(hit);
  Send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(p.data); });
}

void UiSystem::Moved(Pointer& p, const Touch& touch) {
  p.data.position = touch.position;
  p.data.delta = touch.deltaPosition;
  GameObject* drag = p.data.pointerDrag.get();
  if (!drag) return;
  // Measured from where the finger went down, not from its last position, so many small moves add
  // up to a drag.
  if (!p.data.dragging && glm::distance(touch.position, p.data.pressPosition) >= kDragThreshold) {
    p.data.dragging = true;
    Send<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(p.data); });
    GameObject* press = p.data.pointerPress.get();
    // When another object takes the drag, the pressed one is released and loses its click. If the
    // same object handles both, it keeps its press.
    if (press && press != drag) {
      Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(p.data); });
      p.data.pointerPress = nullptr;
      p.eligibleForClick = false;
    }
  }
  // The move that crosses the threshold sends both OnBeginDrag and the first OnDrag.
  if (p.data.dragging) Send<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(p.data); });
}

void UiSystem::Ended(Pointer& p, const Touch& touch, bool canceled) {
  p.data.position = touch.position;
  p.data.delta = touch.deltaPosition;
  // After a drag took the press over, `pointerPress` is null and Send does nothing, so the object
  // does not get a second OnPointerUp.
  Send<PointerUpHandler>(p.data.pointerPress.get(), [&](PointerUpHandler& h) { h.OnPointerUp(p.data); });
  GameObject* click = p.clickTarget.get();
  // A click needs the lift to resolve to the same click target as the press. Sliding off a button
  // cancels it, while going from its label to its icon does not. A canceled touch never clicks.
  if (!canceled && p.eligibleForClick && click && ClickTargetOf(Raycast(touch.position)) == click)
    Send<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.OnPointerClick(p.data); });
  // Sent for canceled touches too, so a handler that saw OnBeginDrag also learns of the end.
  if (p.data.dragging)
    Send<EndDragHandler>(p.data.pointerDrag.get(), [&](EndDragHandler& h) { h.OnEndDrag(p.data); });
}

void UiSystem::RouteScroll(const InputSystem& input) const {
  // While a list is expanded the wheel is ignored, so the content behind it stays still.
  if (input.scrollDelta() == Vec2{0, 0} || ExpandedDropdown()) return;
  PointerEventData data;
  data.position = input.mousePosition();
  data.scrollDelta = input.scrollDelta();
  // Unlike Send, this reaches a single handler, the nearest enabled one at or above the object
  // under the mouse.
  if (ScrollHandler* handler = FindHandler<ScrollHandler>(Raycast(data.position))) handler->OnScroll(data);
}

void UiSystem::RouteTyping(InputSystem& input) const {
  InputField* field = FocusedInputField();
  // Set on each call, before the early return, so the request for text input also goes away once
  // no field is focused.
  input.textInputWanted = field != nullptr;
  if (!field) return;
  // Text goes in before Return is looked at, so characters typed in the same frame as Return still
  // reach the field before it is deactivated.
  if (!input.inputString().empty()) field->AppendText(input.inputString());
  if (input.GetKeyDown(Key::Backspace)) field->Backspace();
  if (input.GetKeyDown(Key::Return)) field->DeactivateInputField();
}

}  // namespace engine
