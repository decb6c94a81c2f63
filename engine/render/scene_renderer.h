// SceneRenderer: draws the scene's meshes from each enabled camera — coloured and textured
// materials under one directional light, outlines, particles. Quality levels set the detail.
// Meshes outside a camera's view or beyond its far clip are skipped; opaque copies of one shape
// and surface (chairs, tiles, lockers) go to the GPU as one instanced draw.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl_program.h"
#include "engine/render/gpu_meshes.h"
#include "engine/render/textures.h"

namespace engine {

class Camera;
class MeshRenderer;
class Outline;
class ParticleSystem;
struct Material;

class SceneRenderer {
 public:
  explicit SceneRenderer(Textures& textures);
  bool valid() const { return program_.valid(); }
  // Clears to the first camera's background and draws the scene from every enabled camera.
  void Draw(int width, int height);

 private:
  struct Item {
    const MeshRenderer* mesh;
    const Outline* outline;
    Mat4 model;
    Vec3 center;   // of the bounding sphere, world space
    float radius;  // of the bounding sphere
  };
  void DrawFromCamera(const Camera& camera, const std::vector<Item>& items);
  void DrawMesh(MeshShape shape, const Mat4& model, const Material& material, int segments);
  // One instanced draw of a shape; each instance brings its own pose and colour.
  void DrawBatch(MeshShape shape, const Material& material, const std::vector<MeshInstance>& instances, int segments);
  void DrawOutline(const Item& item, int segments);
  void DrawParticles(const Camera& camera, const ParticleSystem& particles);
  void SetLight();
  std::vector<Item> CollectItems() const;

  GlProgram program_;
  GpuMeshes meshes_;
  Textures& textures_;
};

}  // namespace engine
