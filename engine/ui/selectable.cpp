// Selectable's interactability.
#include "engine/ui/selectable.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Selectable::ReadFields(FieldReader& f) { f("interactable", interactable)("targetGraphic", targetGraphic); }

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::On(*gameObject()).interactable;
}

RectTransform* Selectable::rectTransform() const { return RectTransform::Of(*gameObject()); }

}  // namespace engine
