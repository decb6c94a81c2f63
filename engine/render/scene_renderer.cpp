// Forward rendering of the scene: opaque meshes, then outlines as enlarged back faces, then
// transparent meshes and particles blended over them.
#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/outline.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/quality_settings.h"

namespace engine {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec2 uTiling;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vNormal = uNormalMatrix * aNormal;
  vUv = vec2(aUv.x, 1.0 - aUv.y) * uTiling;  // texture rows run top down
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uUnlit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec4 base = texture(uTexture, vUv) * uColor;
  float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
  vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse);
  fragColor = vec4(mix(lit, base.rgb, uUnlit), base.a);
}
)";

bool IsOpaque(const Material& m) { return m.color.a >= 0.999f; }

std::vector<const Camera*> CamerasInDepthOrder() {
  std::vector<const Camera*> cameras;
  for (Camera* c : Engine::Get().FindObjectsOfType<Camera>())
    if (c->enabled()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
  return cameras;
}

}  // namespace

SceneRenderer::SceneRenderer(Textures& textures) : program_(kVertex, kFragment), textures_(textures) {}

std::vector<SceneRenderer::Item> SceneRenderer::CollectItems() const {
  std::vector<Item> items;
  for (MeshRenderer* m : Engine::Get().FindObjectsOfType<MeshRenderer>()) {
    if (!m->enabled()) continue;
    const Outline* outline = m->gameObject()->GetComponentInParent<Outline>();
    items.push_back({m, outline && outline->isActiveAndEnabled() ? outline : nullptr});
  }
  return items;
}

void SceneRenderer::Draw(int width, int height) {
  glViewport(0, 0, width, height);
  const auto cameras = CamerasInDepthOrder();
  const Color bg = cameras.empty() ? Color{0.05f, 0.05f, 0.07f, 1} : cameras.front()->backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!valid() || cameras.empty()) return;
  const auto items = CollectItems();
  program_.Use();
  glUniform1i(program_.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  SetLight();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  // Shapes wind counter-clockwise in the engine's left-handed world, which is clockwise on screen.
  glFrontFace(GL_CW);
  for (const Camera* camera : cameras) {
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawFromCamera(*camera, items);
  }
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::SetLight() {
  const Light* light = Light::main();
  const Vec3 dir = light ? light->direction() : glm::normalize(Vec3{0.3f, -1, 0.5f});
  const Color c = light ? light->color : Color{1, 1, 1, 1};
  const float k = light ? light->intensity : 1;
  const Color a = light ? light->ambientColor : Color{0.4f, 0.4f, 0.45f, 1};
  glUniform3f(program_.Uniform("uLightDirection"), dir.x, dir.y, dir.z);
  glUniform3f(program_.Uniform("uLightColor"), c.r * k, c.g * k, c.b * k);
  glUniform3f(program_.Uniform("uAmbient"), a.r, a.g, a.b);
}

void SceneRenderer::DrawFromCamera(const Camera& camera, const std::vector<Item>& items) {
  const Mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
  glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  const int segments = QualitySettings::CurveSegments();

  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const Item& item : items) {
    if (IsOpaque(item.mesh->material)) DrawMesh(item.mesh->shape, item.mesh->ModelMatrix(), item.mesh->material, segments);
  }
  glCullFace(GL_FRONT);
  for (const Item& item : items)
    if (item.outline) DrawOutline(item, segments);
  glCullFace(GL_BACK);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const Item& item : items) {
    if (!IsOpaque(item.mesh->material)) DrawMesh(item.mesh->shape, item.mesh->ModelMatrix(), item.mesh->material, segments);
  }
  for (const ParticleSystem* p : Engine::Get().FindObjectsOfType<ParticleSystem>()) DrawParticles(camera, *p);
}

void SceneRenderer::DrawMesh(MeshShape shape, const Mat4& model, const Material& material, int segments) {
  glUniformMatrix4fv(program_.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix3fv(program_.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4f(program_.Uniform("uColor"), material.color.r, material.color.g, material.color.b, material.color.a);
  glUniform2f(program_.Uniform("uTiling"), material.tiling.x, material.tiling.y);
  glUniform1f(program_.Uniform("uUnlit"), material.unlit ? 1.0f : 0.0f);
  glBindTexture(GL_TEXTURE_2D, textures_.Get(material.texture).id);
  glDrawElements(GL_TRIANGLES, meshes_.Bind(shape, segments), GL_UNSIGNED_INT, nullptr);
}

void SceneRenderer::DrawOutline(const Item& item, int segments) {
  // The shape's back faces, grown by the outline width on every side, show only around its rim.
  const MeshRenderer& m = *item.mesh;
  const Vec3 extent = glm::max(glm::abs(m.transform()->lossyScale() * m.size), Vec3{1e-4f});
  const Vec3 grow = Vec3{1} + Vec3{2 * item.outline->outlineWidth} / extent;
  Material rim;
  rim.color = item.outline->outlineColor;
  rim.unlit = true;
  DrawMesh(m.shape, glm::scale(m.ModelMatrix(), grow), rim, segments);
}

void SceneRenderer::DrawParticles(const Camera& camera, const ParticleSystem& system) {
  const auto& particles = system.particles();
  if (particles.empty()) return;
  const Quat facing = camera.transform()->rotation();
  const auto shown = static_cast<size_t>(std::ceil(static_cast<float>(particles.size()) * QualitySettings::ParticleShare()));
  Material m;
  m.unlit = true;
  glDisable(GL_CULL_FACE);
  for (size_t i = 0; i < shown; ++i) {
    const auto& p = particles[i];
    m.color = system.startColor;
    m.color.a *= system.Remaining(p);
    const Mat4 model = glm::scale(glm::translate(Mat4{1}, p.position) * glm::toMat4(facing), Vec3{system.startSize});
    DrawMesh(MeshShape::Quad, model, m, 6);
  }
  glEnable(GL_CULL_FACE);
}

}  // namespace engine
