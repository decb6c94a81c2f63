// TextMesh fields.
#include "engine/graphics/text_mesh.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"

namespace engine {

// Hands the text, its colour and its letter height to the reader under their scene-data names.
REGISTER_COMPONENT(TextMesh);

void TextMesh::ReadFields(FieldReader& f) { f("text", text)("color", color)("characterSize", characterSize); }

}  // namespace engine
