// CanvasGroup fields and how nested groups combine.
#include "engine/ui/canvas_group.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

// Nested groups combine afresh on each call to On, by walking from the object up to the root.
// Field and enable changes only mark the root canvas's draw list as changed.
REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::ReadFields(FieldReader& f) {
  f("alpha", alpha);
  f("interactable", interactable);
  f("blocksRaycasts", blocksRaycasts);
  f("ignoreParentGroups", ignoreParentGroups);
}

void CanvasGroup::MarkChanged() { Canvas::MarkDrawChangedAbove(gameObject()); }

void CanvasGroup::OnEnable() { MarkChanged(); }
void CanvasGroup::OnDisable() { MarkChanged(); }

CanvasGroup::Effect CanvasGroup::On(const GameObject& object) {
  Effect e;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      // Alphas multiply, so 0.5 inside 0.5 shows at 0.25, while one false flag is enough to switch
      // the whole result off.
      e.alpha *= g->alpha;
      e.interactable = e.interactable && g->interactable;
      e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
      stop = stop || g->ignoreParentGroups;
    }
    // Checked after the inner loop, so every enabled group on this object still counts.
    if (stop) break;
  }
  return e;
}

}  // namespace engine
