// Navigation: meshes built from scene colliders, paths, agents walking and avoiding each other.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_surface.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/static_box.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// A 20 × 20 floor with a wall across the middle (x from -4 to 4 at z = 0) and, at z = 7, a
// closed room that nobody can walk into.
class NavigationTest : public testing_support::EngineTest {
 protected:
  // The floor box is 1 high and centred at y = -0.5, so its top is y = 0, the height the tests
  // expect. The room's side walls span z 5.25 to 8.75 and overlap the front and back walls,
  // leaving no gap at the corners. The build comes last because it takes in the colliders present
  // at that moment.
  void SetUp() override {
    EngineTest::SetUp();
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Box("Wall", {0, 1, 0}, {8, 2, 0.5f});
    Box("RoomN", {0, 1, 8.5f}, {3.5f, 2, 0.5f});
    Box("RoomS", {0, 1, 5.5f}, {3.5f, 2, 0.5f});
    Box("RoomE", {1.5f, 1, 7}, {0.5f, 2, 3.5f});
    Box("RoomW", {-1.5f, 1, 7}, {0.5f, 2, 3.5f});
    ASSERT_TRUE(NavMesh::Build());
  }
  GameObject* Box(const std::string& name, Vec3 position, Vec3 size) {
    return testing_support::StaticBox(engine(), name, position, size);
  }
  // The position is set before the component is added, so the agent joins the mesh there; tests
  // check isOnNavMesh straight afterwards, without a step.
  NavMeshAgent* Agent(const std::string& name, Vec3 position) {
    GameObject* o = engine().CreateObject(name);
    o->transform().SetPosition(position);
    return o->AddComponent<NavMeshAgent>();
  }
  // Steps until the agent has arrived (remaining 0 with a path) or the time is up.
  bool WalkUntilArrived(NavMeshAgent* agent, double seconds, const std::function<void()>& eachFrame = {}) {
    // The limit is counted in frames at 60 a second: 8 seconds allow 480 steps. The caller's check
    // runs after every step, including the one that ends the walk.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Step();
      if (eachFrame) eachFrame();
      // Distance alone is not enough: an agent inside its stopping distance may still be braking,
      // so it must also have come to rest.
      if (agent->remainingDistance() <= agent->stoppingDistance && glm::length(agent->velocity()) < 1e-3f) return true;
    }
    return false;
  }
};

TEST_F(NavigationTest, AgentWalksAroundTheWallToTheGoal) {
  NavMeshAgent* agent = Agent("Visitor", {0, 0, -5});
  ASSERT_TRUE(agent->isOnNavMesh());
  EXPECT_NEAR(agent->transform()->position().y, 0, 0.15f);
  ASSERT_TRUE(agent->SetDestination({0, 0, 3}));
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
  // Straight it is 8; around the end of the wall (with 0.5 clearance) about 12.9.
  EXPECT_GT(agent->remainingDistance(), 12.0f);
  // The lower bound, well above the straight 8, rules out a path through the wall; this upper one
  // rules out a needless detour.
  EXPECT_LT(agent->remainingDistance(), 13.5f);
  float previous = agent->remainingDistance();
  bool shrinking = true;
  bool crossedInsideWall = false;
  ASSERT_TRUE(WalkUntilArrived(agent, 8, [&] {
    const Vec3 p = agent->transform()->position();
    // The wall's own footprint: 8 wide and 0.5 deep around the origin gives half sizes of 4 and
    // 0.25.
    if (std::abs(p.z) < 0.25f && std::abs(p.x) < 4) crossedInsideWall = true;
    // The flag latches: a single frame in which the distance grows by more than the small
    // tolerance keeps it false to the end.
    shrinking = shrinking && agent->remainingDistance() <= previous + 1e-3f;
    previous = agent->remainingDistance();
  }));
  EXPECT_FALSE(crossedInsideWall);
  EXPECT_TRUE(shrinking);
  EXPECT_LT(glm::length(agent->transform()->position() - Vec3(0, 0, 3)), 0.15f);
  EXPECT_FLOAT_EQ(agent->remainingDistance(), 0);
  EXPECT_TRUE(agent->hasPath());
  // It faces along the last leg, from an end of the wall forward and back toward the middle.
  const Vec3 forward = agent->transform()->forward();
  EXPECT_GT(std::abs(forward.x), 0.5f);
  EXPECT_GT(forward.z, 0.2f);
}

TEST_F(NavigationTest, UnreachableGoalGivesAPartialPathThatTheAgentWalksToItsEnd) {
  NavMeshPath path;
  // The goal lies inside the closed room. A partial path still counts as success, so callers must
  // read the status to learn that the goal is not reached.
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 7}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  ASSERT_GE(path.corners.size(), 2u);
  EXPECT_NEAR(path.corners.front().z, -5, 0.2f);
  const Vec3 partialEnd = path.corners.back();
  EXPECT_LT(partialEnd.z, 5.5f);  // outside the room

  // Reuses the path that holds the partial result, so the failed call must also clear the old
  // corners. That is why the partial end was copied out beforehand.
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {0, 50, 30}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners.empty());

  NavMeshAgent* agent = Agent("Thief", {0, 0, -5});
  ASSERT_TRUE(agent->SetDestination({0, 0, 7}));
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
  EXPECT_TRUE(WalkUntilArrived(agent, 8));
  EXPECT_LT(glm::length(agent->transform()->position() - partialEnd), 0.2f);
}

TEST_F(NavigationTest, AgentsPassEachOtherWithoutOverlapping) {
  NavMeshAgent* a = Agent("A", {-6, 0, -5});
  NavMeshAgent* b = Agent("B", {6, 0, -5});
  ASSERT_TRUE(a->SetDestination({6, 0, -5}));
  ASSERT_TRUE(b->SetDestination({-6, 0, -5}));
  // Larger than any distance on the floor, whose diagonal is about 28.3, so the first frame
  // replaces it.
  float closest = 100;
  // Runs the full 8 seconds instead of stopping at one agent's arrival, since both must get there.
  // They start on the same line heading for each other's place, so they have to swerve.
  for (int i = 0; i < 60 * 8; ++i) {
    Step();
    closest = std::min(closest, glm::length(a->transform()->position() - b->transform()->position()));
  }
  EXPECT_GT(closest, 0.7f);
  EXPECT_LT(glm::length(a->transform()->position() - Vec3(6, 0, -5)), 0.3f);
  EXPECT_LT(glm::length(b->transform()->position() - Vec3(-6, 0, -5)), 0.3f);
}

TEST_F(NavigationTest, StoppingResettingWarpingAndDisabling) {
  NavMeshAgent* agent = Agent("Guard", {-6, 0, -5});
  agent->stoppingDistance = 1;
  ASSERT_TRUE(agent->SetDestination({6, 0, -5}));
  StepSeconds(1);
  agent->isStopped = true;
  // One step lets the stop take effect before the resting position is noted.
  Step();
  const Vec3 held = agent->transform()->position();
  StepSeconds(0.5);
  EXPECT_LT(glm::length(agent->transform()->position() - held), 1e-3f);
  EXPECT_TRUE(agent->hasPath());
  agent->isStopped = false;
  ASSERT_TRUE(WalkUntilArrived(agent, 6));
  const float remaining = agent->remainingDistance();
  EXPECT_LE(remaining, 1.0f);
  // Together with the line above: the agent stops inside its stopping distance of 1 but near its
  // edge, and does not walk on to the goal.
  EXPECT_GT(remaining, 0.7f);

  // A new destination on the way is measured from here at once, not along the old corners.
  ASSERT_TRUE(agent->SetDestination({3, 0, -5}));
  StepSeconds(0.5);
  ASSERT_TRUE(agent->SetDestination({-6, 0, -5}));
  // Nothing stands along z = -5, so the path length should equal the straight distance from where
  // the agent is now.
  EXPECT_NEAR(agent->remainingDistance(), glm::length(agent->transform()->position() - Vec3(-6, 0, -5)), 0.2f);

  agent->ResetPath();
  EXPECT_FALSE(agent->hasPath());
  EXPECT_TRUE(agent->Warp({-6, 1.5f, 6}));  // sampled down onto the floor
  EXPECT_NEAR(agent->transform()->position().y, 0, 0.15f);
  // The floor ends at z = 10, so there is no mesh near z = 40, and the warp reports failure.
  EXPECT_FALSE(agent->Warp({0, 0, 40}));

  LogCapture capture;
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->isOnNavMesh());
  // Off the mesh, a destination is refused with a logged message instead of being kept for later.
  EXPECT_FALSE(agent->SetDestination({0, 0, -5}));
  EXPECT_TRUE(capture.Contains("SetDestination"));
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->isOnNavMesh());

  // Code that moves the object places the agent there.
  agent->transform()->SetPosition({5, 0, -8});
  // Asked before any step, so the path must already start from the new place. If the agent wrote
  // its old position back, x would end near -6, not 5.
  ASSERT_TRUE(agent->SetDestination({5, 0, -6}));
  Step();
  EXPECT_NEAR(agent->transform()->position().x, 5, 0.2f);
}

TEST_F(NavigationTest, SamplePositionAndAgentTypes) {
  NavMeshHit hit;
  // The point is 1 above the floor and the search radius 2, so it is found at distance 1. From 5
  // above it is out of reach, and the reused hit must be reset to no hit.
  ASSERT_TRUE(NavMesh::SamplePosition({3, 1, -3}, hit, 2, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.y, 0, 0.15f);
  EXPECT_NEAR(hit.distance, 1, 0.15f);
  EXPECT_FALSE(NavMesh::SamplePosition({3, 5, -3}, hit, 2, NavMesh::AllAreas));
  EXPECT_FALSE(hit.hit);

  NavMesh::SetSettings({NavMeshBuildSettings{}, NavMeshBuildSettings{7, 1.2f, 2, 0.4f, 45}});
  // New settings need a new build before the second agent type has a mesh to query.
  ASSERT_TRUE(NavMesh::Build());
  EXPECT_EQ(NavMesh::GetSettingsCount(), 2);
  EXPECT_EQ(NavMesh::GetSettingsByIndex(1).agentTypeID, 7);
  EXPECT_EQ(NavMesh::GetSettingsByIndex(2).agentTypeID, -1);
  // The wide agent type's mesh keeps 1.2 away from the walls.
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 3}, NavMesh::AllAreas, path, 7));
  // The wall ends at x = 4, so a clearance of 1.2 puts corners near 5.2; 4.9 leaves room for the
  // mesh's coarseness.
  for (const Vec3& c : path.corners) EXPECT_TRUE(std::abs(c.x) > 4.9f || std::abs(c.z) > 1.2f) << c.x << "," << c.z;
  NavMeshAgent* agent = Agent("Cart", {0, 0, -5});
  agent->agentTypeID = 7;
  // The type is changed after the agent joined with the default one; this step lets it move over
  // to the other mesh.
  Step();
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->SetDestination({0, 0, 3}));
}

TEST(NavigationFirstUse, TheFirstAgentBuildsTheMeshAndJoinsTheCrowdOnce) {
  testing_support::TempDir data;
  engine::EngineOptions options;
  options.persistentDataPath = data.path();
  Engine e(options);
  GameObject* floor = e.CreateObject("Floor");
  floor->transform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->size = {10, 1, 10};
  GameObject* o = e.CreateObject("Visitor");
  auto* agent = o->AddComponent<NavMeshAgent>();
  // No test code has called Build in this engine, so being on a mesh here means that adding the
  // agent caused one to be built.
  ASSERT_TRUE(agent->isOnNavMesh());
  dtCrowdAgent* active[8];
  // The buffer has room for 8, so an agent registered twice would be counted as 2.
  EXPECT_EQ(NavigationWorld::Instance()->SurfaceFor(0)->crowd().getActiveAgents(active, 8), 1);
}

TEST_F(NavigationTest, MovingBodiesAreNotPartOfTheMesh) {
  GameObject* crate = Box("Crate", {0, 0.5f, -5}, {2, 1, 2});
  crate->AddComponent<Rigidbody>()->isKinematic = true;
  // The fixture built its mesh before the crate existed, so only a rebuild can show whether the
  // crate is left out.
  ASSERT_TRUE(NavMesh::Build());
  NavMeshHit hit;
  // The crate covers 1 unit each way around this point. Had it been built in, no floor would be
  // found within 0.5.
  ASSERT_TRUE(NavMesh::SamplePosition({0, 0, -5}, hit, 0.5f, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.y, 0, 0.15f);
}

}  // namespace
