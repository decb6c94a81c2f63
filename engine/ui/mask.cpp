// Mask fields.
#include "engine/ui/mask.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"

namespace engine {

REGISTER_COMPONENT(Mask);

void Mask::ReadFields(FieldReader& f) { f("showMaskGraphic", showMaskGraphic); }

}  // namespace engine
