// Forward rendering of the scene: opaque meshes, then outlines as enlarged back faces, then
// transparent meshes and particles blended over them.
#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <unordered_map>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/outline.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/quality_settings.h"
#include "engine/render/frustum.h"

namespace engine {

namespace {

// The light is worked out per vertex: a directional diffuse light is constant across each flat
// face and varies smoothly over the curved shapes, and the fragments, the bulk of a software
// rasterizer's work, are left with one colour to interpolate.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;         // per instance, locations 3 to 6
layout(location = 7) in mat3 aNormalMatrix;  // per instance, locations 7 to 9
layout(location = 10) in vec4 aColor;        // per instance
uniform mat4 uViewProjection;
uniform vec2 uTiling;
uniform float uUnlit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec2 vUv;
out vec4 vShade;
void main() {
  float diffuse = max(dot(normalize(aNormalMatrix * aNormal), -uLightDirection), 0.0);
  vec3 lit = aColor.rgb * (uAmbient + uLightColor * diffuse);
  vShade = vec4(mix(lit, aColor.rgb, uUnlit), aColor.a);
  vUv = vec2(aUv.x, 1.0 - aUv.y) * uTiling;  // texture rows run top down
  gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

// Untextured materials (most of the scene) take the variant without the texture read.
constexpr const char* kTexturedFragment = R"(
in vec2 vUv;
in vec4 vShade;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vShade; }
)";

constexpr const char* kPlainFragment = R"(
in vec4 vShade;
out vec4 fragColor;
void main() { fragColor = vShade; }
)";

bool IsOpaque(const Material& m) { return m.color.a >= 0.999f; }

MeshInstance Instance(const Mat4& model, const Color& color) {
  MeshInstance instance;
  std::copy_n(glm::value_ptr(model), 16, instance.model);
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  std::copy_n(glm::value_ptr(normal), 9, instance.normal);
  instance.color[0] = color.r;
  instance.color[1] = color.g;
  instance.color[2] = color.b;
  instance.color[3] = color.a;
  return instance;
}

// Half the extent of each built-in shape in its own space (see MeshShape).
Vec3 HalfExtent(MeshShape shape) {
  switch (shape) {
    case MeshShape::Box:
    case MeshShape::Sphere:
    case MeshShape::Quad:
    case MeshShape::Wedge:
      return {0.5f, 0.5f, 0.5f};
    case MeshShape::Plane:
      return {5, 0.01f, 5};
    case MeshShape::Cylinder:
    case MeshShape::Capsule:
    case MeshShape::Cone:
      return {0.5f, 1, 0.5f};
  }
  return {1, 1, 1};
}

bool IsCurved(MeshShape shape) {
  return shape == MeshShape::Sphere || shape == MeshShape::Cylinder || shape == MeshShape::Capsule ||
         shape == MeshShape::Cone;
}

// Rounds for a curved shape whose circle spans `radiusPixels` on screen: the fewest of a few
// steps (so copies still share draws) whose polygon strays from the circle by under half a pixel,
// an n-gon missing it by r(1 - cos(pi/n)). Never more than the quality level's `most`.
int SegmentsForRadius(float radiusPixels, int most) {
  constexpr float kTolerancePixels = 0.5f;
  if (!(radiusPixels > kTolerancePixels)) return std::min(8, most);
  const float needed = std::numbers::pi_v<float> / std::acos(1 - kTolerancePixels / radiusPixels);
  for (int steps : {8, 12, 16, 24})
    if (static_cast<float>(steps) >= needed) return std::min(steps, most);
  return most;
}

// Distance from a point to a shape's bounding box posed by `model`: the point clamped to the box
// in the shape's own space, measured in the world. Near walls then sort before the far rooms
// behind them, however large those are. A shape scaled flat to nothing has no inverse: its centre.
float DistanceToShape(const Mat4& model, Vec3 halfExtent, Vec3 point) {
  const Vec3 local = Vec3(glm::inverse(model) * Vec4(point, 1));
  const Vec3 closest = glm::clamp(local, -halfExtent, halfExtent);
  const float distance = glm::length(Vec3(model * Vec4(closest, 1)) - point);
  return std::isfinite(distance) ? distance : glm::length(Vec3(model[3]) - point);
}

// The meshes an active outline rims: those whose nearest outline, on them or above, is that one.
// Looked for below the few active outlines rather than above every mesh.
std::unordered_map<const MeshRenderer*, const Outline*> OutlinedMeshes() {
  std::unordered_map<const MeshRenderer*, const Outline*> outlined;
  for (const Outline* outline : Engine::Get().FindObjectsOfType<Outline>()) {
    if (!outline->isActiveAndEnabled()) continue;
    for (const MeshRenderer* m : outline->gameObject()->GetComponentsInChildren<MeshRenderer>())
      if (m->gameObject()->GetComponentInParent<Outline>() == outline) outlined.emplace(m, outline);
  }
  return outlined;
}

}  // namespace

SceneRenderer::SceneRenderer(Textures& textures)
    : textured_(kVertex, kTexturedFragment), plain_(kVertex, kPlainFragment),
      textures_(textures) {}

std::vector<SceneRenderer::Item> SceneRenderer::CollectItems() const {
  std::vector<Item> items;
  const auto outlined = OutlinedMeshes();
  for (MeshRenderer* m : Engine::Get().FindObjectsOfType<MeshRenderer>()) {
    if (!m->enabled()) continue;
    const auto found = outlined.find(m);
    const Outline* outline = found == outlined.end() ? nullptr : found->second;
    const Mat4 model = m->ModelMatrix();
    const Vec3 h = HalfExtent(m->shape);
    const float radius = h.x * glm::length(Vec3(model[0])) + h.y * glm::length(Vec3(model[1])) +
                         h.z * glm::length(Vec3(model[2]));
    items.push_back({m, outline, model, Vec3(model[3]), radius, 0, 0});
  }
  return items;
}

void SceneRenderer::Draw(int width, int height) {
  stats_ = {};
  glViewport(0, 0, width, height);
  // Every camera fills the screen and clears it, so only the top one's picture would be seen.
  const Camera* camera = Camera::Topmost();
  const Color bg = camera ? camera->backgroundColor : Color{0.05f, 0.05f, 0.07f, 1};
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!valid() || !camera) return;
  auto items = CollectItems();
  textured_.Use();
  glUniform1i(textured_.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  // Shapes wind counter-clockwise in the engine's left-handed world, which is clockwise on screen.
  glFrontFace(GL_CW);
  DrawFromCamera(*camera, items, height);
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::SetFrameUniforms(GlProgram& program, const Mat4& viewProjection) {
  const Light* light = Light::main();
  const Vec3 dir = light ? light->direction() : glm::normalize(Vec3{0.3f, -1, 0.5f});
  const Color c = light ? light->color : Color{1, 1, 1, 1};
  const float k = light ? light->intensity : 1;
  const Color a = light ? light->ambientColor : Color{0.4f, 0.4f, 0.45f, 1};
  program.Use();
  glUniform3f(program.Uniform("uLightDirection"), dir.x, dir.y, dir.z);
  glUniform3f(program.Uniform("uLightColor"), c.r * k, c.g * k, c.b * k);
  glUniform3f(program.Uniform("uAmbient"), a.r, a.g, a.b);
  glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
}

void SceneRenderer::DrawFromCamera(const Camera& camera, std::vector<Item>& items, int viewportHeight) {
  const Mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
  SetFrameUniforms(textured_, viewProjection);
  SetFrameUniforms(plain_, viewProjection);
  current_ = nullptr;
  const int segments = QualitySettings::CurveSegments();
  // Pixels a unit spans, across the view, at a unit's distance.
  const float pixelsPerUnit = 0.5f * static_cast<float>(viewportHeight) * camera.projectionMatrix()[1][1];
  // Only what lies inside the view, nearer than the far clip.
  const Frustum frustum(viewProjection);
  const Vec3 eye = camera.transform()->position();
  std::vector<Item*> visible, opaque, transparent;
  for (Item& item : items) {
    if (!frustum.Sees(item.center, item.radius)) {
      ++stats_.culled;
      continue;
    }
    const MeshShape shape = item.mesh->shape;
    item.nearest = DistanceToShape(item.model, HalfExtent(shape), eye);
    // A curved shape's circle lies across its own x and z; its size on screen is taken from its
    // box's nearest point, the largest it can look.
    item.segments = segments;
    if (IsCurved(shape)) {
      const float radius = HalfExtent(shape).x * std::max(glm::length(Vec3(item.model[0])), glm::length(Vec3(item.model[2])));
      item.segments = SegmentsForRadius(radius * pixelsPerUnit / std::max(item.nearest, 1e-3f), segments);
    }
    visible.push_back(&item);
    (IsOpaque(item.mesh->material) ? opaque : transparent).push_back(&item);
  }
  // Opaque meshes of one shape and surface go as one instanced draw, nearest first within it, and
  // the draws run from the one with the nearest mesh: what a near wall or counter hides then
  // fails the depth test before it is shaded.
  std::stable_sort(opaque.begin(), opaque.end(), [](const Item* a, const Item* b) {
    const Material& x = a->mesh->material;
    const Material& y = b->mesh->material;
    return std::tie(a->mesh->shape, a->segments, x.texture, x.unlit, x.tiling.x, x.tiling.y, a->nearest) <
           std::tie(b->mesh->shape, b->segments, y.texture, y.unlit, y.tiling.x, y.tiling.y, b->nearest);
  });
  struct Run {
    size_t begin, end;
  };
  std::vector<Run> runs;
  for (size_t i = 0; i < opaque.size();) {
    const size_t begin = i;
    for (++i; i < opaque.size() && SameBatch(*opaque[begin], *opaque[i], false);) ++i;
    runs.push_back({begin, i});
  }
  std::stable_sort(runs.begin(), runs.end(),
                   [&](const Run& a, const Run& b) { return opaque[a.begin]->nearest < opaque[b.begin]->nearest; });

  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  std::vector<MeshInstance> batch;
  for (const Run& run : runs) {
    batch.clear();
    for (size_t i = run.begin; i < run.end; ++i) batch.push_back(Instance(opaque[i]->model, opaque[i]->mesh->material.color));
    DrawBatch(opaque[run.begin]->mesh->shape, opaque[run.begin]->mesh->material, batch, opaque[run.begin]->segments);
  }
  glCullFace(GL_FRONT);
  std::vector<Item*> outlined;
  for (Item* item : visible)
    if (item->outline) outlined.push_back(item);
  DrawInOrder(outlined, true);
  glCullFace(GL_BACK);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawInOrder(transparent, false);
  for (const ParticleSystem* p : Engine::Get().FindObjectsOfType<ParticleSystem>()) DrawParticles(camera, *p);
}

void SceneRenderer::DrawBatch(MeshShape shape, const Material& material, const std::vector<MeshInstance>& instances,
                              int segments) {
  if (instances.empty()) return;
  GlProgram& program = material.texture.empty() ? plain_ : textured_;
  if (current_ != &program) {
    program.Use();
    current_ = &program;
  }
  glUniform2f(program.Uniform("uTiling"), material.tiling.x, material.tiling.y);
  glUniform1f(program.Uniform("uUnlit"), material.unlit ? 1.0f : 0.0f);
  if (!material.texture.empty()) glBindTexture(GL_TEXTURE_2D, textures_.Get(material.texture).id);
  const GLsizei indexCount = meshes_.Bind(shape, segments);
  meshes_.DrawInstances(indexCount, instances);
  ++stats_.drawCalls;
  stats_.instances += static_cast<int>(instances.size());
  stats_.triangles += static_cast<long>(instances.size()) * indexCount / 3;
}

bool SceneRenderer::SameBatch(const Item& a, const Item& b, bool outlines) {
  if (a.mesh->shape != b.mesh->shape || a.segments != b.segments) return false;
  if (outlines) return true;  // every rim is the same unlit surface
  const Material& x = a.mesh->material;
  const Material& y = b.mesh->material;
  return x.texture == y.texture && x.unlit == y.unlit && x.tiling == y.tiling;
}

void SceneRenderer::DrawInOrder(const std::vector<Item*>& items, bool outlines) {
  Material rim;
  rim.unlit = true;
  std::vector<MeshInstance> batch;
  for (size_t i = 0; i < items.size();) {
    const Item& first = *items[i];
    batch.clear();
    for (; i < items.size() && SameBatch(first, *items[i], outlines); ++i)
      batch.push_back(outlines ? OutlineInstance(*items[i]) : Instance(items[i]->model, items[i]->mesh->material.color));
    DrawBatch(first.mesh->shape, outlines ? rim : first.mesh->material, batch, first.segments);
  }
}

MeshInstance SceneRenderer::OutlineInstance(const Item& item) {
  // The shape's back faces, grown by the outline width on every side, show only around its rim.
  const MeshRenderer& m = *item.mesh;
  const Vec3 extent = glm::max(glm::abs(m.transform()->lossyScale() * m.size), Vec3{1e-4f});
  const Vec3 grow = Vec3{1} + Vec3{2 * item.outline->outlineWidth} / extent;
  return Instance(glm::scale(item.model, grow), item.outline->outlineColor);
}

void SceneRenderer::DrawParticles(const Camera& camera, const ParticleSystem& system) {
  const auto& particles = system.particles();
  if (particles.empty()) return;
  const Quat facing = camera.transform()->rotation();
  const auto shown = static_cast<size_t>(std::ceil(static_cast<float>(particles.size()) * QualitySettings::ParticleShare()));
  Material m;
  m.unlit = true;
  std::vector<MeshInstance> batch;
  for (size_t i = 0; i < shown && i < particles.size(); ++i) {
    const auto& p = particles[i];
    Color color = system.startColor;
    color.a *= system.Remaining(p);
    const Mat4 model = glm::scale(glm::translate(Mat4{1}, p.position) * glm::toMat4(facing), Vec3{system.startSize});
    batch.push_back(Instance(model, color));
  }
  glDisable(GL_CULL_FACE);
  DrawBatch(MeshShape::Quad, m, batch, 6);
  glEnable(GL_CULL_FACE);
}

}  // namespace engine
