// The game scene's world texts stand clear of the solid shapes around them: a label sunk into a
// wall, a pilaster or another sign's board is hidden by it now that labels are depth tested.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "support/game_scene_test.h"

namespace {

using testing_support::GameSceneTest;

std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name;
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
  return path;
}

bool Inside(const engine::MeshRenderer& mesh, engine::Vec3 point) {
  if (mesh.shape != engine::MeshShape::Box || mesh.material.color.a < 0.999f) return false;
  const engine::Vec3 local(glm::inverse(mesh.ModelMatrix()) * engine::Vec4(point, 1));
  return glm::all(glm::lessThan(glm::abs(local), engine::Vec3(0.5f)));
}

TEST_F(GameSceneTest, NoWorldTextStandsInsideAnOpaqueShape) {
  StartGame();
  const auto meshes = engine().FindObjectsOfType<engine::MeshRenderer>(true);
  int texts = 0;
  for (const engine::TextMesh* text : engine().FindObjectsOfType<engine::TextMesh>(true)) {
    ++texts;
    const engine::Vec3 at = text->transform()->position();
    for (const engine::MeshRenderer* mesh : meshes)
      EXPECT_FALSE(Inside(*mesh, at)) << PathOf(*text->gameObject()) << " stands inside " << PathOf(*mesh->gameObject());
  }
  EXPECT_GT(texts, 50) << "the scene's signs, name plates and monitors";
}

}  // namespace
