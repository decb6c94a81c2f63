// UI tree walking with inherited canvas-group and mask state.
#include "engine/ui/ui_walker.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

void ApplyGroups(const GameObject& object, UiNode& node) {
  for (CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    if (g->ignoreParentGroups) {
      node.alpha = 1;
      node.blocksRaycasts = true;
    }
    node.alpha *= g->alpha;
    node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
  }
}

// What every node of one walk shares: how canvas units become screen pixels.
struct WalkScale {
  bool screenSpace = true;
  float factor = 1;
};

void Visit(GameObject& object, UiNode inherited, const RectTransform::Frame& parentFrame, const WalkScale& scale,
           int depth, const std::function<void(const UiNode&)>& visit);

// Visits a node whose frame is known (a plain object's is its parent's), then its children.
void Emit(GameObject& object, UiNode node, const RectTransform::Frame& frame, const WalkScale& scale,
          const std::function<void(const UiNode&)>& visit) {
  if (node.rect) {
    const Rect r = frame.rect();
    node.screenRect = scale.screenSpace ? r.Scaled(scale.factor) : r;
  }
  ApplyGroups(object, node);
  visit(node);
  UiNode forChildren = node;
  Mask* mask = object.GetComponent<Mask>();
  if (mask && mask->enabled() && node.rect) {
    forChildren.clip = node.clipped ? node.clip.Intersect(node.screenRect) : node.screenRect;
    forChildren.clipped = true;
  }
  for (Transform* child : object.transform().children())
    Visit(*child->gameObject(), forChildren, frame, scale, node.depth + 1, visit);
}

// `parentFrame` is the nearest element's frame above `object`, so each node derives its own once.
void Visit(GameObject& object, UiNode inherited, const RectTransform::Frame& parentFrame, const WalkScale& scale,
           int depth, const std::function<void(const UiNode&)>& visit) {
  if (!object.activeInHierarchy()) return;
  UiNode node = inherited;
  node.object = &object;
  node.depth = depth;
  node.rect = RectTransform::Of(object);
  // An element's frame is its cached one (derived from the same parent frame the walk passes).
  Emit(object, node, node.rect ? node.rect->frame() : parentFrame, scale, visit);
}

}  // namespace

void WalkCanvas(Canvas& canvas, const std::function<void(const UiNode&)>& visit) {
  GameObject& object = *canvas.gameObject();
  if (!object.activeInHierarchy()) return;
  UiNode node;
  node.object = &object;
  node.rect = RectTransform::Of(object);
  // A root canvas's frame is the screen (or, in the world, its own size).
  const RectTransform::Frame frame =
      canvas.isRootCanvas() || !node.rect ? RectTransform::CanvasFrame(canvas, node.rect) : node.rect->frame();
  const Canvas* root = node.rect ? node.rect->rootCanvas() : &canvas;
  if (!root) root = &canvas;
  Emit(object, node, frame, WalkScale{root->isScreenSpace(), root->ScaleFactor()}, visit);
}

std::vector<Canvas*> RootCanvases(bool screenSpace) {
  std::vector<Canvas*> out;
  for (Canvas* c : FindObjectsOfType<Canvas>())
    if (c->enabled() && c->isRootCanvas() && c->isScreenSpace() == screenSpace) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

}  // namespace engine
