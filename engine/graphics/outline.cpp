// Outline fields.
#include "engine/graphics/outline.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"

namespace engine {

// Passes the rim's colour and width to the field reader under their scene-data names.
REGISTER_COMPONENT(Outline);

void Outline::ReadFields(FieldReader& f) { f("outlineColor", outlineColor)("outlineWidth", outlineWidth); }

}  // namespace engine
