// Graphic's shared fields.
#include "engine/ui/graphic.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::ReadFields(FieldReader& f) { f("color", color)("raycastTarget", raycastTarget); }

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(*gameObject()); }

}  // namespace engine
