// Upload of shape geometry: interleaved position, normal, uv at attribute locations 0, 1, 2.
#include "engine/render/gpu_meshes.h"

#include <cstddef>

namespace engine {

namespace {
GpuMeshes::Mesh Upload(const MeshData& data) {
  GpuMeshes::Mesh m;
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &m.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  m.indexCount = static_cast<GLsizei>(data.indices.size());
  return m;
}
}  // namespace

GpuMeshes::~GpuMeshes() {
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
}

GLsizei GpuMeshes::Bind(MeshShape shape, int segments) {
  const auto key = std::make_pair(shape, segments);
  auto it = meshes_.find(key);
  if (it == meshes_.end()) it = meshes_.emplace(key, Upload(BuildMeshShape(shape, segments))).first;
  glBindVertexArray(it->second.vao);
  return it->second.indexCount;
}

}  // namespace engine
