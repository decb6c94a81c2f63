// Colliders, bodies and agents authored in scene files, and the mesh rebuilt as scenes load.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// Two scenes: "hall" has a mesh floor (one triangle index out of range) and a trigger; "yard"
// has only a box floor far away.
class SceneDataTest : public testing_support::EngineTest {
 protected:
  // The files are written before the engine starts on their directory, and the base SetUp is not
  // called. The order in build.json gives the scene indices: hall is 0, yard is 1. The floor's
  // third triangle names vertex 9 of only four, so loading must report it and still keep the two
  // good triangles.
  void SetUp() override {
    assets_.Write("scenes/build.json", R"({ "scenes": ["hall", "yard"] })");
    assets_.Write("scenes/hall.json", R"({ "objects": [
      { "name": "Floor", "components": [ { "type": "MeshCollider",
          "vertices": [[-10, 0, -10], [10, 0, -10], [10, 0, 10], [-10, 0, 10]],
          "triangles": [0, 2, 1, 0, 3, 2, 0, 1, 9] } ] },
      { "name": "Door", "tag": "AreaTrigger", "position": [0, 1, 5], "components": [
          { "type": "BoxCollider", "isTrigger": true, "center": [0, 0.5, 0], "size": [2, 3, 0.2] } ] },
      { "name": "Crate", "position": [3, 2, 0], "components": [
          { "type": "BoxCollider", "size": [0.5, 0.5, 0.5] },
          { "type": "Rigidbody", "mass": 4, "useGravity": false } ] },
      { "name": "Walker", "position": [-5, 0, -5], "components": [
          { "type": "NavMeshAgent", "speed": 2, "stoppingDistance": 0.5, "enabled": false } ] }
    ] })");
    assets_.Write("scenes/yard.json", R"({ "objects": [
      { "name": "Yard", "position": [100, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [10, 1, 10] } ] }
    ] })");
    StartEngine(assets_.path());
  }
  // Held by the fixture so that the directory lasts while tests load further scenes from it.
  testing_support::TempDir assets_;
};

TEST_F(SceneDataTest, AuthoredFieldsReachThePhysicsAndTheMeshFollowsTheScene) {
  // Comes before the first load so that the navigation side is in place when the scene arrives.
  NavMesh::EnsureInstalled(engine());
  // Capturing starts before the load, since the bad index is reported while the scene is being
  // read.
  LogCapture log;
  ASSERT_TRUE(engine().LoadSceneNow(0));
  EXPECT_TRUE(log.Contains("bad vertex index"));

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject()->name, "Floor");
  EXPECT_NEAR(hit.distance, 5, 1e-3);
  // The door's box is centred at y = 1 + 0.5 and is 3 high, so it spans y 0 to 3 and the ray at y
  // = 2 meets it. Its near face is at z = 5 - 0.1, hence 4.9. Rays hit triggers too.
  ASSERT_TRUE(Physics::Raycast({0, 2, 0}, {0, 0, 1}, hit));
  EXPECT_TRUE(hit.collider->isTrigger);
  EXPECT_EQ(hit.gameObject()->tag, "AreaTrigger");
  EXPECT_NEAR(hit.distance, 4.9f, 1e-3);

  auto* crate = engine().Find("Crate")->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(crate->mass, 4);
  StepSeconds(0.5);
  EXPECT_NEAR(engine().Find("Crate")->transform().position().y, 2, 1e-4);  // no gravity

  auto* walker = engine().FindIncludingInactive("Walker")->GetComponent<NavMeshAgent>();
  EXPECT_FALSE(walker->enabled());
  // The scene authored the agent as disabled; enabling it must place it on the mesh at once,
  // without a step.
  walker->SetEnabled(true);
  EXPECT_TRUE(walker->isOnNavMesh());
  NavMeshHit near;
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, near, 1, NavMesh::AllAreas));

  // Unlike LoadSceneNow, this load is only requested here and takes effect during the following
  // step.
  engine().LoadScene(1);
  Step();
  EXPECT_EQ(engine().activeSceneIndex(), 1);
  // The hall's floor must vanish from the mesh with its scene; the yard's alone remains, around x
  // = 100.
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, near, 1, NavMesh::AllAreas));
  EXPECT_TRUE(NavMesh::SamplePosition({100, 0, 0}, near, 1, NavMesh::AllAreas));
}

// The mesh is the loaded geometry's though it is built on a worker and taken up at first use; a
// scene loaded again builds nothing.
TEST_F(SceneDataTest, TheMeshIsTheLoadedScenesAndALoadAgainReusesIt) {
  NavMesh::EnsureInstalled(engine());
  // Empties the cache and its counters, so a mesh kept by an earlier test cannot satisfy this one.
  NavMeshCache::Get().Clear();
  ASSERT_TRUE(engine().LoadSceneNow(0));
  // Added after the load but before the mesh is first used. The crate covers 1 unit around the
  // origin, so finding floor within 0.5 below shows the mesh was taken from the geometry as
  // loaded.
  GameObject* late = engine().CreateObject("LateCrate");
  late->AddComponent<BoxCollider>()->size = {2, 1, 2};
  late->transform().SetPosition({0, 0.5f, 0});
  NavMeshHit near;
  ASSERT_TRUE(NavMesh::SamplePosition({0, 0.2f, 0}, near, 0.5f, NavMesh::AllAreas));
  EXPECT_NEAR(near.position.y, 0, 0.15f);
  // Zero counts builds made at the point of use; the mesh came from the one started in advance.
  EXPECT_EQ(NavMeshCache::Get().counters().builds, 0);

  engine().LoadScene(1);
  Step();
  engine().LoadScene(0);
  Step();
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, near, 1, NavMesh::AllAreas));
  EXPECT_EQ(NavMeshCache::Get().counters().builds, 0);
  // Three loads, two preparations: hall and yard once each. The return to the hall finds its mesh
  // in the cache.
  EXPECT_EQ(NavMeshCache::Get().counters().started, 2);
}

}  // namespace
