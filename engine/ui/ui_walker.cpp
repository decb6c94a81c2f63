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

void Visit(GameObject& object, UiNode inherited, int depth, const std::function<void(const UiNode&)>& visit) {
  if (!object.activeInHierarchy()) return;
  UiNode node = inherited;
  node.object = &object;
  node.depth = depth;
  node.rect = RectTransform::Of(object);
  if (node.rect) node.screenRect = node.rect->screenRect();
  ApplyGroups(object, node);
  visit(node);
  UiNode forChildren = node;
  Mask* mask = object.GetComponent<Mask>();
  if (mask && mask->enabled() && node.rect) {
    forChildren.clip = node.clipped ? node.clip.Intersect(node.screenRect) : node.screenRect;
    forChildren.clipped = true;
  }
  for (Transform* child : object.transform().children()) Visit(*child->gameObject(), forChildren, depth + 1, visit);
}

}  // namespace

void WalkCanvas(Canvas& canvas, const std::function<void(const UiNode&)>& visit) {
  Visit(*canvas.gameObject(), UiNode{}, 0, visit);
}

std::vector<Canvas*> RootCanvases(bool screenSpace) {
  std::vector<Canvas*> out;
  for (Canvas* c : FindObjectsOfType<Canvas>())
    if (c->enabled() && c->isRootCanvas() && c->isScreenSpace() == screenSpace) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

}  // namespace engine
