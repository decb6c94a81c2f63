// Plates gathered into one vertex stream per frame, drawn in runs that share a texture.
#include "engine/render/world_ui_renderer.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aClip;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vClip;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vClip = aClip;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A mask clips in the plate's own units, wherever the plate stands.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vClip;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  if (any(lessThan(vLocal, vClip.xy)) || any(greaterThan(vLocal, vClip.zw))) discard;
  fragColor = vColor * texture(uTexture, vUv);
}
)";

// Plates lay out far from their origin only as far as a label reaches; nothing is cut before the
// clip rectangle a mask sets.
constexpr float kUnclipped = 1e9f;

}  // namespace

WorldUiRenderer::WorldUiRenderer() : program_(kVertex, kFragment), plate_(ImGui::GetDrawListSharedData()) {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  auto attribute = [&](GLuint location, GLint size, GLenum type, GLboolean normalised, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, normalised, stride, reinterpret_cast<void*>(offset));
  };
  attribute(0, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, position));
  attribute(1, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv));
  attribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, colour));
  attribute(3, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, local));
  attribute(4, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, clip));
  glBindVertexArray(0);
}

WorldUiRenderer::~WorldUiRenderer() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
}

void WorldUiRenderer::Begin(const Mat4& viewProjection, ImTextureID fontAtlas) {
  viewProjection_ = viewProjection;
  fontAtlas_ = fontAtlas;
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

ImDrawList& WorldUiRenderer::Plate() {
  plate_._ResetForNewFrame();
  // Plates are not screens: no anti-aliased fringe (one plate unit wide) and no screen clipping.
  plate_.Flags = ImDrawListFlags_None;
  plate_.PushClipRect({-kUnclipped, -kUnclipped}, {kUnclipped, kUnclipped}, false);
  plate_.PushTextureID(fontAtlas_);
  return plate_;
}

void WorldUiRenderer::Place(const Mat4& plateToWorld) {
  const auto base = static_cast<uint32_t>(vertices_.size());
  for (const ImDrawVert& v : plate_.VtxBuffer) {
    const Vec4 p = plateToWorld * Vec4(v.pos.x, v.pos.y, 0, 1);
    vertices_.push_back({{p.x, p.y, p.z}, {v.uv.x, v.uv.y}, v.col, {v.pos.x, v.pos.y}, {-kUnclipped, -kUnclipped, kUnclipped, kUnclipped}});
  }
  for (const ImDrawCmd& cmd : plate_.CmdBuffer) {
    if (cmd.ElemCount == 0 || cmd.UserCallback) continue;
    if (batches_.empty() || batches_.back().texture != cmd.TextureId)
      batches_.push_back({cmd.TextureId, static_cast<uint32_t>(indices_.size()), 0});
    for (unsigned int i = 0; i < cmd.ElemCount; ++i) {
      const uint32_t index = base + cmd.VtxOffset + plate_.IdxBuffer[static_cast<int>(cmd.IdxOffset + i)];
      std::copy_n(&cmd.ClipRect.x, 4, vertices_[index].clip);
      indices_.push_back(index);
    }
    batches_.back().count += cmd.ElemCount;
  }
}

void WorldUiRenderer::Flush() {
  drawnVertices_ = static_cast<int>(vertices_.size());
  if (indices_.empty() || !valid()) return;
  program_.Use();
  glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
  glUniform1i(program_.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(), GL_STREAM_DRAW);
  // Against the scene's depth, not writing it: labels blend over their plates and over each other
  // in the order placed. The offset lifts a label lying on its plate's very face off that face.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -2);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const Batch& b : batches_) {
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(b.texture)));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace engine
