// ObjectPlacingPoint: reads its one authored point.
#include "premises/object_placing_point.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"

namespace game {
REGISTER_COMPONENT(ObjectPlacingPoint);

void ObjectPlacingPoint::ReadFields(engine::FieldReader& f) { f("placingPoint", placingPoint); }

}  // namespace game
