// SceneRenderer: draws the scene's meshes from each enabled camera — coloured and textured
// materials under one directional light, outlines, particles. Quality levels set the detail.
// Meshes outside a camera's view or beyond its far clip are skipped; opaque copies of one shape
// and surface (chairs, tiles, lockers) go to the GPU as one instanced draw, the draws and their
// copies nearest first so hidden surfaces fail the depth test before they are shaded. Outlines
// and see-through meshes keep their order, neighbours of one shape and surface drawn together.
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

// What the last Draw sent to the GPU.
struct SceneDrawStats {
  int drawCalls = 0;  // instanced draws, outlines and particles included
  int instances = 0;  // meshes drawn
  int culled = 0;     // meshes outside the view or beyond the far clip
  long triangles = 0;
};

class SceneRenderer {
 public:
  explicit SceneRenderer(Textures& textures);
  bool valid() const { return textured_.valid() && plain_.valid(); }
  // Clears to the first camera's background and draws the scene from every enabled camera.
  void Draw(int width, int height);
  const SceneDrawStats& stats() const { return stats_; }

 private:
  struct Item {
    const MeshRenderer* mesh;
    const Outline* outline;
    Mat4 model;
    Vec3 center;   // of the bounding sphere, world space
    float radius;  // of the bounding sphere
    float nearest;  // distance from the camera to the shape's bounding box
    int segments;   // how round it is drawn, fewer when it is small on screen
  };
  void DrawFromCamera(const Camera& camera, std::vector<Item>& items, int viewportHeight);
  // One instanced draw of a shape; each instance brings its own pose and colour.
  void DrawBatch(MeshShape shape, const Material& material, const std::vector<MeshInstance>& instances, int segments);
  // Meshes that can share one instanced draw: one shape drawn as round and the same surface apart
  // from colour (outlines: every rim is one surface).
  static bool SameBatch(const Item& a, const Item& b, bool outlines);
  // Draws `items` (or their outlines) in their order, each run of neighbours that can share a draw
  // as one draw whose copies keep that order, so what blends over what is unchanged.
  void DrawInOrder(const std::vector<Item*>& items, bool outlines);
  static MeshInstance OutlineInstance(const Item& item);
  void DrawParticles(const Camera& camera, const ParticleSystem& particles);
  // The light and the view of this frame, set on one program.
  static void SetFrameUniforms(GlProgram& program, const Mat4& viewProjection);
  std::vector<Item> CollectItems() const;

  GlProgram textured_;
  GlProgram plain_;
  GlProgram* current_ = nullptr;
  GpuMeshes meshes_;
  Textures& textures_;
  SceneDrawStats stats_;
};

}  // namespace engine
