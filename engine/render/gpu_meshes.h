// GpuMeshes: the built-in shapes uploaded to the GPU, one buffer set per shape and roundness, and
// the per-instance buffer every shape draws its copies from (model and normal matrices, colour).
#pragma once
#include <map>
#include <utility>
#include <vector>

#include "engine/graphics/mesh_shape.h"
#include "engine/render/gl.h"

namespace engine {

// One drawn copy of a shape, as the vertex shader reads it (attribute locations 3 to 10).
struct MeshInstance {
  float model[16];
  float normal[9];
  float color[4];
};

class GpuMeshes {
 public:
  struct Mesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };

  GpuMeshes() = default;
  ~GpuMeshes();
  GpuMeshes(const GpuMeshes&) = delete;
  GpuMeshes& operator=(const GpuMeshes&) = delete;

  // Binds the shape's vertex array; returns its index count.
  GLsizei Bind(MeshShape shape, int segments);
  // Draws the bound shape once per instance, in one call.
  void DrawInstances(GLsizei indexCount, const std::vector<MeshInstance>& instances);

 private:
  std::map<std::pair<MeshShape, int>, Mesh> meshes_;
  GLuint instanceBuffer_ = 0;
};

}  // namespace engine
