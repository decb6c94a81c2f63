// Navigation meshes built ahead on a worker or kept from an earlier load: the same mesh as a build
// at use, never a stale one.
#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/static_box.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// A 20 × 20 floor with a wall across the middle; the way round it is the path.
class NavMeshCacheTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    NavMeshCache::Get().Clear();
    testing_support::StaticBox(engine(), "Floor", {0, -0.5f, 0}, {20, 1, 20});
    testing_support::StaticBox(engine(), "Wall", {0, 1, 0}, {8, 2, 0.5f});
  }
  static std::vector<Vec3> Path() {
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path));
    return path.corners;
  }
  static const NavMeshCache::Counters& Counts() { return NavMeshCache::Get().counters(); }
};

TEST_F(NavMeshCacheTest, AMeshBuiltAheadIsTheOneBuiltAtUse) {
  ASSERT_TRUE(NavMesh::Build());
  const std::vector<Vec3> builtAtUse = Path();
  EXPECT_EQ(Counts().builds, 1);

  NavMeshCache::Get().Clear();
  NavMesh::Prepare(engine());
  EXPECT_EQ(Counts().started, 1);
  ASSERT_TRUE(NavMesh::Build());
  EXPECT_EQ(Counts().builds, 0);
  EXPECT_EQ(Counts().hits, 1);
  EXPECT_EQ(Path(), builtAtUse);
  ASSERT_GE(builtAtUse.size(), 3u);  // round the wall, not through it
}

TEST_F(NavMeshCacheTest, GeometryChangedSinceThePreparationIsBuiltAnew) {
  NavMesh::Prepare(engine());
  // The way round the wall's east end closed: only the west one is left.
  testing_support::StaticBox(engine(), "Block", {7, 1, 0}, {6, 2, 0.5f});
  ASSERT_TRUE(NavMesh::Build());
  EXPECT_EQ(Counts().builds, 1);
  for (const Vec3& corner : Path()) EXPECT_LT(corner.x, 4.5f);
}

TEST_F(NavMeshCacheTest, ASceneAgainWithTheSameGeometryBuildsNothing) {
  ASSERT_TRUE(NavMesh::Build());
  const std::vector<Vec3> first = Path();
  engine().Find("Wall")->transform().SetPosition({0, 1, 3});
  ASSERT_TRUE(NavMesh::Build());
  engine().Find("Wall")->transform().SetPosition({0, 1, 0});
  ASSERT_TRUE(NavMesh::Build());
  EXPECT_EQ(Counts().builds, 2);
  EXPECT_EQ(Counts().hits, 1);
  EXPECT_EQ(Path(), first);
}

}  // namespace
