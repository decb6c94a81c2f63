// MeshRenderer: draws one built-in shape at its object's pose with a material.
//
//   { "type": "MeshRenderer", "shape": "cylinder", "material": { "color": [1, 0, 0, 1] } }
#pragma once
#include "engine/core/behaviour.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_shape.h"

namespace engine {

class MeshRenderer : public Behaviour {
 public:
  MeshShape shape = MeshShape::Box;
  Material material;
  // Pose of the shape relative to its object, so one object can be drawn by several parts.
  Vec3 offset{0, 0, 0};
  Vec3 size{1, 1, 1};

  void ReadFields(FieldReader& f) override;
  // The shape's local-to-world matrix, with offset and size applied.
  Mat4 ModelMatrix() const;
};

}  // namespace engine
