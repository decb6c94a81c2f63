// Material fields as authored in scene data.
#include "engine/graphics/material.h"

#include "engine/core/fields.h"

namespace engine {

void Material::ReadFields(FieldReader& f) { f("color", color)("texture", texture)("tiling", tiling)("unlit", unlit); }

}  // namespace engine
