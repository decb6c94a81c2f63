// MeshRenderer fields and its model matrix.
#include "engine/graphics/mesh_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace engine {

// Reads a mesh part's fields from scene data and builds the matrix that places its shape.
REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::ReadFields(FieldReader& f) {
  std::string shapeName(MeshShapeName(shape));
  f("shape", shapeName)("material", material)("offset", offset)("size", size);
  auto parsed = ParseMeshShape(shapeName);
  if (!parsed) throw LoadError(f.where() + ".shape: unknown shape '" + shapeName + "'");
  shape = *parsed;
}

Mat4 MeshRenderer::ModelMatrix() const {
  // The size applies first and the offset second, so size does not stretch the offset: offset 1
  // with size 2 centres the shape at 1.
  return glm::scale(glm::translate(transform()->localToWorldMatrix(), offset), size);
}

}  // namespace engine
