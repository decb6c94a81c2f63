// GpuMeshes: the built-in shapes uploaded to the GPU, one buffer set per shape and roundness.
#pragma once
#include <map>
#include <utility>

#include "engine/graphics/mesh_shape.h"
#include "engine/render/gl.h"

namespace engine {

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

 private:
  std::map<std::pair<MeshShape, int>, Mesh> meshes_;
};

}  // namespace engine
