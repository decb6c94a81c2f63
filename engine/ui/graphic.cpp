// Graphic's shared fields.
#include "engine/ui/graphic.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::ReadFields(FieldReader& f) {
  f("color", color);
  f("raycastTarget", raycastTarget);
}

// Shown or hidden, a graphic joins or leaves its canvas's draw list.
void Graphic::OnEnable() { Canvas::MarkDrawChangedAbove(gameObject()); }

void Graphic::OnDisable() { OnEnable(); }

void Graphic::MarkChanged() { Canvas::MarkContentChangedAbove(gameObject()); }

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(*gameObject()); }

}  // namespace engine
