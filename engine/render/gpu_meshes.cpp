// Upload of shape geometry: interleaved position, normal, uv at attribute locations 0, 1, 2; the
// instance buffer feeds locations 3 to 10, advancing once per instance.
#include "engine/render/gpu_meshes.h"

#include <cstddef>

namespace engine {

namespace {

// Builds each shape's GPU buffers on first use and draws many copies of it in one call. Bind looks
// the shape up by kind and segment count, uploads it if new, and leaves its vertex array bound.
// DrawInstances then fills the shared instance buffer and draws from that vertex array, so it must
// follow Bind and take the count Bind returned. All of it needs a current GL context, the
// destructor included.
void WireInstanceAttributes(GLuint instanceBuffer) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  auto attribute = [&](GLuint location, GLint size, size_t offset) {
    glEnableVertexAttribArray(location);
    // The offset is passed as a pointer because a buffer is bound. The vertex array remembers
    // which buffer that was, so the binding can change afterwards.
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    glVertexAttribDivisor(location, 1);
  };
  // A matrix attribute takes one location per column: model column 2 goes to location 5, 32 bytes
  // into model.
  for (GLuint column = 0; column < 4; ++column)
    attribute(3 + column, 4, offsetof(MeshInstance, model) + column * 4 * sizeof(float));
  // Normal columns are three floats, packed without padding: column 1 goes to location 8, 12 bytes
  // into normal.
  for (GLuint column = 0; column < 3; ++column)
    attribute(7 + column, 3, offsetof(MeshInstance, normal) + column * 3 * sizeof(float));
  attribute(10, 4, offsetof(MeshInstance, color));
}

GpuMeshes::Mesh Upload(const MeshData& data, GLuint instanceBuffer) {
  GpuMeshes::Mesh m;
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &m.ibo);
  // The index buffer binding belongs to the bound vertex array, so binding that array later brings
  // the indices along.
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
  // Comes last because it rebinds GL_ARRAY_BUFFER; the vertex attributes above must be set while
  // m.vbo is bound.
  WireInstanceAttributes(instanceBuffer);
  m.indexCount = static_cast<GLsizei>(data.indices.size());
  return m;
}
}  // namespace

GpuMeshes::~GpuMeshes() {
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
}

GLsizei GpuMeshes::Bind(MeshShape shape, int segments) {
  const auto key = std::make_pair(shape, segments);
  auto it = meshes_.find(key);
  if (it == meshes_.end()) {
    // Must exist before the first Upload, which records its name in the vertex array.
    if (!instanceBuffer_) glGenBuffers(1, &instanceBuffer_);
    it = meshes_.emplace(key, Upload(BuildMeshShape(shape, segments), instanceBuffer_)).first;
  }
  glBindVertexArray(it->second.vao);
  return it->second.indexCount;
}

void GpuMeshes::DrawInstances(GLsizei indexCount, const std::vector<MeshInstance>& instances) {
  // instanceBuffer_ is 0 until the first Bind, so there is no shape to draw yet.
  if (instances.empty() || !instanceBuffer_) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Fresh storage each batch: the driver need not wait for the previous batch's reads.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)), instances.data(),
               GL_STREAM_DRAW);
  // The null pointer means offset 0 in the bound index buffer.
  glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances.size()));
}

}  // namespace engine
