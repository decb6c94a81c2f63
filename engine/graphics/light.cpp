// Light fields and the lookup of the scene's light.
#include "engine/graphics/light.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"

namespace engine {

REGISTER_COMPONENT(Light);

void Light::ReadFields(FieldReader& f) { f("color", color)("intensity", intensity)("ambientColor", ambientColor); }

Light* Light::main() { return Engine::Get().FindObjectOfType<Light>(); }

Vec3 Light::direction() const { return transform()->forward(); }

}  // namespace engine
