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
void Graphic::OnEnable() {
  if (Canvas* canvas = Canvas::RootAbove(*gameObject())) canvas->MarkDrawChanged();
}

void Graphic::OnDisable() { OnEnable(); }

void Graphic::MarkChanged() {
  if (!gameObject()) return;
  if (Canvas* canvas = Canvas::RootAbove(*gameObject())) canvas->MarkContentChanged();
}

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(*gameObject()); }

}  // namespace engine
