// The premises in the real game scene: every place people walk to is on one navigation mesh, the
// named objects stand where the shared layout puts them, and the places other content fills stay
// free.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "premises/door_open.h"
#include "premises/trigger_area.h"
#include "premises/trigger_detecter.h"
#include "support/game_scene_test.h"

using namespace game;
using engine::Vec3;
using testing_support::GameSceneTest;

namespace {

struct Box {
  Vec3 lo, hi;
  // The comparisons are strict, so boxes that just touch at a face do not overlap. All three axes
  // must overlap for the boxes to do so.
  bool Overlaps(const Box& o) const {
    return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y && lo.z < o.hi.z && o.lo.z < hi.z;
  }
};

// Gives the axis-aligned box around a collider in world space. For a turned collider this is
// larger than the collider itself, so overlap tests lean towards reporting one.
Box WorldBox(const engine::BoxCollider& c) {
  // Starts inside out, lowest corner at the largest float and highest at the smallest, so the
  // first transformed corner replaces both.
  Box b{Vec3(std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::lowest())};
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 half = c.size * 0.5f;
    // The three low bits of the number choose the side on each axis: corner 5, binary 101, is plus
    // x, minus y, plus z. Counting 0 to 7 visits each corner once.
    const Vec3 local = c.center + Vec3((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y, (corner & 4) ? half.z : -half.z);
    const Vec3 world = c.transform()->TransformPoint(local);
    b.lo = glm::min(b.lo, world);
    b.hi = glm::max(b.hi, world);
  }
  return b;
}

class BankPremises : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    StartGame();
  }
  // A missing object is reported by name but does not end the test; the origin stands in for its
  // position so the remaining places are still checked.
  Vec3 At(const char* name) {
    engine::GameObject* o = engine().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->transform().position() : Vec3(0);
  }
  // Solid colliders of the fixed world (doors move and are left out) overlapping the box.
  std::vector<std::string> FixedSolidsIn(const Box& region) {
    std::vector<std::string> found;
    for (engine::BoxCollider* c : engine().FindObjectsOfType<engine::BoxCollider>()) {
      // Trigger volumes block nobody, and colliders with a rigidbody are not part of the fixed
      // world.
      if (c->isTrigger || c->attachedRigidbody() || !c->gameObject()->transform().root()) continue;
      // Judged by the topmost object, so that furniture, people and other things under different
      // roots do not count.
      const std::string& root = c->transform()->root()->gameObject()->name;
      if (root != "BankPremises" && root != "Outdoors") continue;
      if (WorldBox(*c).Overlaps(region)) found.push_back(c->gameObject()->name);
    }
    return found;
  }
};

TEST_F(BankPremises, EveryPlacePeopleWalkToIsReachableFromTheStart) {
  const Vec3 start = engine().Find("PlayerBody")->transform().position();
  EXPECT_NEAR(glm::distance(start, Vec3(0, 0, -15)), 0, 0.1f) << "the player starts on the pavement";
  struct Place {
    std::string name;
    Vec3 where;
    float slack;  // how far the mesh may end from it (things against walls)
  };
  std::vector<Place> places;
  // These points are read from the scene, whereas the seats and rooms below are given as
  // coordinates, so those have to be changed along with the layout.
  for (const char* point : {"VisitorSpawnPoint_0", "VisitorSpawnPoint_1", "VisitorExitPoint", "ItemSpawnPoint",
                            "BoxDeliveryPoint", "VaultLockedPoint", "UpcomingAreaPoint", "FuelLockedPoint"})
    places.push_back({point, At(point), 0.3f});
  // Each x gives a seat on either side of the counter, at z 3.2 for the visitor and 7.8 for the
  // clerk, so both sides must connect to the start.
  for (float x : {-10.f, -6.f, -2.f, 2.f, 6.f, 10.f}) {
    places.push_back({"visitor seat x " + std::to_string(x), {x, 0, 3.2f}, 0.3f});
    places.push_back({"clerk seat x " + std::to_string(x), {x, 0, 7.8f}, 0.3f});
  }
  // Slack of 1.2 instead of 0.3, as the mesh cannot reach the middle of a thing that stands
  // against a wall.
  places.push_back({"office computer", {-18.5f, 0, -2}, 1.2f});
  places.push_back({"storage room", {-14, 0, 15}, 0.3f});
  places.push_back({"vault", {-2, 0, 15}, 0.3f});
  places.push_back({"manager room", {12, 0, 14}, 0.3f});
  for (int i = 0; i < 12; ++i) {
    // Numbers are padded to two digits, as in Locker_09 and Locker_10.
    const std::string name = (i < 10 ? "Locker_0" : "Locker_") + std::to_string(i);
    places.push_back({name, At(name.c_str()), 1.2f});
  }
  for (int i = 0; i < 4; ++i) {
    const std::string name = "Safe_" + std::to_string(i);
    places.push_back({name, At(name.c_str()), 1.2f});
  }
  for (const Place& p : places) {
    engine::NavMeshHit hit;
    // Takes the nearest point of the mesh within 2 units; the distance check at the end of the
    // loop is the tighter one.
    ASSERT_TRUE(engine::NavMesh::SamplePosition(p.where, hit, 2, engine::NavMesh::AllAreas)) << p.name;
    engine::NavMeshPath path;
    ASSERT_TRUE(engine::NavMesh::CalculatePath(start, hit.position, engine::NavMesh::AllAreas, path)) << p.name;
    // Besides being found, the path has to be complete, which shows that the start and the place
    // are joined on the mesh.
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete) << p.name;
    const Vec3 end = path.corners.back();
    // Height is left out, since a point may lie above the mesh. The limit is the slack plus 0.5:
    // 0.8 for open floor, 1.7 for lockers and safes.
    EXPECT_LT(glm::length(Vec3(end.x - p.where.x, 0, end.z - p.where.z)), p.slack + 0.5f) << p.name;
  }
}

TEST_F(BankPremises, NamedObjectsStandWhereTheLayoutPutsThem) {
  for (int i = 0; i < 12; ++i) {
    const std::string name = (i < 10 ? "Locker_0" : "Locker_") + std::to_string(i);
    const Vec3 p = At(name.c_str());
    EXPECT_NEAR(p.x, 19.5f, 1e-3f) << name;
    // Lockers stand one unit apart along the wall, from z -9.5 for number 0 to 1.5 for number 11.
    EXPECT_NEAR(p.z, -9.5f + static_cast<float>(i), 1e-3f) << name;
  }
  // One depth for each safe, 1.4 apart, along the wall at x -8.6.
  const float safeZ[] = {14, 15.4f, 16.8f, 18.2f};
  for (int i = 0; i < 4; ++i) {
    const Vec3 p = At(("Safe_" + std::to_string(i)).c_str());
    EXPECT_NEAR(p.x, -8.6f, 1e-3f);
    EXPECT_NEAR(p.z, safeZ[i], 1e-3f);
  }
  // Just x and z are compared below, so the heights given here have no effect.
  const struct {
    const char* name;
    Vec3 where;
  } points[] = {
      {"VisitorSpawnPoint_0", {-18, 0, -14}}, {"VisitorSpawnPoint_1", {18, 0, -14}}, {"VisitorExitPoint", {0, 0, -16}},
      {"ItemSpawnPoint", {0, 0, -4}},         {"BoxDeliveryPoint", {-12, 0, -6}},
  };
  for (const auto& p : points) {
    const Vec3 at = At(p.name);
    EXPECT_NEAR(at.x, p.where.x, 1e-3f) << p.name;
    EXPECT_NEAR(at.z, p.where.z, 1e-3f) << p.name;
  }
  for (const char* name : {"Street", "Pavement", "BankHall", "Office", "LockerRoom", "StaffCorridor", "StorageRoom",
                           "Vault", "ManagerRoom", "SuperStore", "Motel", "FuelStation", "BankEntranceDoor",
                           "CounterGate", "UpcomingAreaPoint", "VaultLockedPoint", "FuelLockedPoint", "BankTrash",
                           "BankDust", "BankDoorTrigger"})
    EXPECT_NE(engine().FindIncludingInactive(name), nullptr) << name;  // the entrance's volume waits for the purchase
  EXPECT_EQ(engine().Find("TestRoom"), nullptr) << "the test room is not part of the game";
}

TEST_F(BankPremises, TheAreaTriggersReportTheirAreasAndTheDoorsHaveTheirVolumes) {
  auto* bank = engine().Find("BankAreaTrigger")->GetComponent<TriggerArea>();
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(bank->triggerAreaType, AreaType::Bank);
  EXPECT_EQ(bank->relatedTo, ObjectRelavance::Bank);
  auto* storage = engine().Find("StorageRoomTrigger")->GetComponent<TriggerArea>();
  ASSERT_NE(storage, nullptr);
  EXPECT_EQ(storage->triggerAreaType, AreaType::StorageRoom);
  // Every door but those opened by a tap alone (the safes') is driven by some volume, and each
  // volume drives a door.
  std::set<DoorOpen*> driven;
  for (TriggerDetecter* t : engine().FindObjectsOfType<TriggerDetecter>(true)) {
    // Ends the test at the first volume without a door, before a null is added to the set.
    ASSERT_NE(t->door.get(), nullptr) << t->gameObject()->name;
    driven.insert(t->door.get());
  }
  for (DoorOpen* d : engine().FindObjectsOfType<DoorOpen>()) {
    // Locked doors outdoors are exempt from needing a volume. A locked door inside the premises,
    // such as the vault's, is not exempt.
    const bool closedBuilding = d->isLock && d->transform()->root()->gameObject()->name == "Outdoors";
    if (!closedBuilding && !d->tapOpenOnly) {
      EXPECT_TRUE(driven.count(d)) << d->gameObject()->name;
    }
  }
  EXPECT_TRUE(engine().Find("VaultDoor")->GetComponent<DoorOpen>()->isLock) << "locked until bought";
  EXPECT_TRUE(engine().Find("ManagerRoomDoor")->GetComponent<DoorOpen>()->isLock);
}

TEST_F(BankPremises, PaintableTilesCoverTheHallUnderTheirParents) {
  const struct {
    const char* parent;
    const char* tag;
    int count;
  } kinds[] = {{"FloorTiles", "Floor", 98}, {"WallTiles", "Wall", 48}};
  for (const auto& k : kinds) {
    engine::GameObject* parent = engine().Find(k.parent);
    ASSERT_NE(parent, nullptr);
    // Counts direct children exactly, so a stray object put under the same parent fails the test
    // as surely as a missing tile.
    EXPECT_EQ(parent->transform().childCount(), k.count) << k.parent;
    for (engine::Transform* t : parent->transform().children()) {
      // Both the tag and the collider are checked on each tile, so one wrongly built tile is named
      // in the failure.
      EXPECT_EQ(t->gameObject()->tag, k.tag) << t->gameObject()->name;
      EXPECT_NE(t->gameObject()->GetComponent<engine::BoxCollider>(), nullptr) << "the paint brush hovers it";
    }
  }
  // Here the number may vary, but neither group may be empty.
  EXPECT_GT(engine().Find("BankTrash")->transform().childCount(), 0);
  EXPECT_GT(engine().Find("BankDust")->transform().childCount(), 0);
}

TEST_F(BankPremises, TheCounterLineAndTheHallsOpenFloorStayFreeForWhatIsPlacedThere) {
  // The region begins at 0.1 so that a floor at height 0 is not reported, and lies between the
  // visitors' seats at z 3.2 and the clerks' at 7.8. Comparing with an empty list makes a failure
  // print the names of whatever is in the way.
  EXPECT_EQ(FixedSolidsIn({{-12, 0.1f, 4.05f}, {12, 3.9f, 6.95f}}), std::vector<std::string>{}) << "the counter line";
  // A solid that ends exactly on the region's edge is still allowed, because Overlaps does not
  // count touching faces.
  EXPECT_EQ(FixedSolidsIn({{-13.8f, 0.1f, -8}, {13.8f, 3.9f, 2}}), std::vector<std::string>{}) << "the hall's open floor";
}

}  // namespace
