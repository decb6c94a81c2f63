// WorldUiRenderer: draws what stands in the world as flat UI (texts on signs and screens,
// world-space canvases) into the scene's picture after its meshes and before the screen's UI.
// Each plate is laid out with ImGui in its own units and placed by a matrix; the depth test
// against the scene keeps a label on its plate and lets whatever stands in front of it hide it.
#pragma once
#include <imgui.h>

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl_program.h"

namespace engine {

class WorldUiRenderer {
 public:
  WorldUiRenderer();
  ~WorldUiRenderer();
  WorldUiRenderer(const WorldUiRenderer&) = delete;
  WorldUiRenderer& operator=(const WorldUiRenderer&) = delete;

  bool valid() const { return program_.valid(); }
  // Starts a frame seen through `viewProjection`; glyphs come from `fontAtlas`. Needs an ImGui
  // frame begun (the plate list reads the frame's shared drawing data).
  void Begin(const Mat4& viewProjection, ImTextureID fontAtlas);
  // An empty list to lay one plate out in: its units, x right and y down as ImGui counts.
  ImDrawList& Plate();
  // Moves what Plate() holds into the frame; `plateToWorld` maps a plate point (x, y, 0).
  void Place(const Mat4& plateToWorld);
  // Draws every placed plate in the order placed, blended and depth tested against the scene.
  void Flush();
  // Vertices the last Flush drew.
  int drawnVertices() const { return drawnVertices_; }

 private:
  struct Vertex {
    float position[3];
    float uv[2];
    uint32_t colour;
    float local[2];  // plate units, for the clip rectangle
    float clip[4];   // min x, min y, max x, max y in plate units
  };
  struct Batch {
    ImTextureID texture;
    uint32_t firstIndex, count;
  };

  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  Mat4 viewProjection_{1};
  ImTextureID fontAtlas_{};
  ImDrawList plate_;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Batch> batches_;
  int drawnVertices_ = 0;
};

}  // namespace engine
