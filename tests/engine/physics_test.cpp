// Physics: ray and shape queries, trigger and collision callbacks, rigid bodies.
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/static_box.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// Writes every contact callback it gets as "Kind:other".
class ContactLog : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  Vec3 lastNormal{0, 0, 0};
  void OnTriggerEnter(Collider* c) override { Add("TriggerEnter", c); }
  void OnTriggerStay(Collider* c) override { Add("TriggerStay", c); }
  void OnTriggerExit(Collider* c) override { Add("TriggerExit", c); }
  void OnCollisionEnter(const Collision& c) override {
    Add("CollisionEnter", c.collider);
    if (!c.contacts.empty()) lastNormal = c.contacts.front().normal;
  }
  void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c.collider); }

 private:
  void Add(const char* kind, Collider* other) {
    if (log) log->push_back(gameObject()->name + "." + kind + ":" + other->gameObject()->name);
  }
};

class PhysicsTest : public testing_support::EngineTest {
 protected:
  // One physics step per headless frame, so a test can count steps.
  void SetUp() override {
    EngineTest::SetUp();
    engine().time().SetFixedDeltaTime(static_cast<float>(Engine::kHeadlessStep));
  }
  GameObject* Box(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1}, int layer = 0) {
    return testing_support::StaticBox(engine(), name, position, size, layer);
  }
  void PhysicsSteps(int steps) { Step(steps); }
  ContactLog* Listen(GameObject* o) {
    auto* l = o->AddComponent<ContactLog>();
    l->log = &log_;
    return l;
  }
  std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }
  std::vector<std::string> log_;
};

TEST_F(PhysicsTest, RayTakesTheNearestHitOfTheMaskAndNeverLayerTwo) {
  Box("Near", {0, 0, 2});
  Box("Middle", {0, 0, 4}, {1, 1, 1}, 8);
  Box("Far", {0, 0, 6}, {1, 1, 1}, Layers::kIgnoreRaycast);
  struct Case {
    uint32_t mask;
    float maxDistance;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  const Case cases[] = {
      {Layers::kAll, Physics::kInfinity, "Near", 1.5f},
      {Layers::Bit(8), Physics::kInfinity, "Middle", 3.5f},
      {Layers::Bit(Layers::kIgnoreRaycast), Physics::kInfinity, nullptr, 0},
      {Layers::Bit(8) | Layers::Bit(Layers::kIgnoreRaycast), 3.0f, nullptr, 0},
      {Layers::kAll, 1.4f, nullptr, 0},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, c.maxDistance, c.mask);
    ASSERT_EQ(found, c.expected != nullptr) << "mask " << c.mask;
    if (!found) continue;
    EXPECT_EQ(hit.gameObject()->name, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3);
  }
}

TEST_F(PhysicsTest, RaySeesObjectsMovedAndSwitchedAtRunTime) {
  GameObject* box = Box("Box", {0, 0, 3});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  box->transform().SetPosition({5, 0, 3});
  Step();
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  box->transform().SetPosition({0, 0, 3});
  box->layer = Layers::kIgnoreRaycast;  // as a carried item does
  Step();
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  box->layer = 0;
  box->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  box->GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // Moved while switched off, it is found where it was put once back.
  box->SetActive(false);
  box->transform().SetPosition({3, 0, 3});
  Step();
  box->SetActive(true);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit));
}

// Scenery is looked at again only when something above it changed: a field written on an
// ancestor, a new parent, or a body taking it along.
TEST_F(PhysicsTest, SceneryFollowsEveryChangeAboveIt) {
  GameObject* room = engine().CreateObject("Room");
  GameObject* shelf = engine().CreateObject("Shelf", &room->transform());
  GameObject* box = Box("Box", {0, 0, 3});
  box->transform().SetParent(&shelf->transform());
  RaycastHit hit;
  auto hits = [&](float x) { return Physics::Raycast({x, 0, 0}, {0, 0, 1}, hit) && hit.gameObject() == box; };
  ASSERT_TRUE(hits(0));
  room->transform().localPosition = {5, 0, 0};
  Step();
  EXPECT_FALSE(hits(0));
  EXPECT_TRUE(hits(5));
  shelf->transform().localScale = {4, 1, 1};  // the box now spans x 3..7
  Step();
  EXPECT_TRUE(hits(3.2f));
  box->transform().SetParent(nullptr, false);  // its local pose kept, at the top
  Step();
  EXPECT_TRUE(hits(0));
  EXPECT_FALSE(hits(5));
  GameObject* cart = engine().CreateObject("Cart");
  cart->AddComponent<Rigidbody>()->isKinematic = true;
  box->transform().SetParent(&cart->transform(), false);
  Step();
  cart->transform().localPosition = {-5, 0, 0};
  Step();
  EXPECT_TRUE(hits(-5));
}

TEST_F(PhysicsTest, ScreenRayThroughTheCameraHitsWhatIsInTheMiddle) {
  Screen::SetSize(800, 600);
  GameObject* cam = engine().CreateObject("Camera");
  cam->AddComponent<Camera>();
  cam->transform().SetPosition({0, 1, -5});
  GameObject* parent = engine().CreateObject("Counter");
  GameObject* target = Box("Top", {0, 1, 5});
  target->transform().SetParent(&parent->transform());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(cam->GetComponent<Camera>()->ScreenPointToRay({400, 300}), hit));
  EXPECT_EQ(hit.gameObject(), target);
  EXPECT_EQ(hit.transform()->parent()->gameObject(), parent);  // where an interactable may sit
}

TEST_F(PhysicsTest, ShapeQueries) {
  Box("Wall", {0, 0, 5}, {4, 4, 1});
  Box("Ghost", {0, 0, 8}, {1, 1, 1}, Layers::kIgnoreRaycast);
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 10));
  EXPECT_EQ(hit.gameObject()->name, "Wall");
  EXPECT_NEAR(hit.distance, 4.0f, 0.05f);
  EXPECT_EQ(Physics::SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, 20).size(), 1u);  // the ghost is never hit
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 8}, 0.2f).size(), 1u);                 // overlaps see every layer
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 8}, 0.2f, Layers::Bit(0)).empty());
  EXPECT_EQ(Physics::OverlapBox({1.5f, 1.5f, 5}, {0.1f, 0.1f, 0.1f}).size(), 1u);
  EXPECT_TRUE(Physics::OverlapBox({2.5f, 0, 5}, {0.4f, 0.4f, 0.4f}).empty());
  EXPECT_TRUE(Physics::CheckCapsule({0, -3, 5}, {0, 3, 5}, 0.3f));
  EXPECT_FALSE(Physics::CheckCapsule({0, -3, 3}, {0, 3, 3}, 0.3f));
}

// A kinematic sphere (a walker) and a static trigger volume it passes through.
class TriggerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    area = Box("Area", {0, 0, 0}, {2, 2, 2});
    area->GetComponent<BoxCollider>()->isTrigger = true;
    walker = engine().CreateObject("Walker");
    walker->transform().SetPosition({5, 0, 0});
    walker->AddComponent<SphereCollider>()->radius = 0.25f;
    walker->AddComponent<Rigidbody>()->isKinematic = true;
    Listen(area);
    Listen(walker);
    PhysicsSteps(2);
  }
  void MoveIn() {
    walker->transform().SetPosition({0, 0, 0});
    PhysicsSteps(1);
  }
  GameObject* area = nullptr;
  GameObject* walker = nullptr;
};

TEST_F(TriggerTest, EnterThenStayEveryStepThenExit) {
  EXPECT_TRUE(TakeLog().empty());
  MoveIn();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Area.TriggerEnter:Walker", "Walker.TriggerEnter:Area"}));
  PhysicsSteps(3);
  auto stays = TakeLog();
  EXPECT_EQ(stays.size(), 6u);
  EXPECT_EQ(stays.front(), "Area.TriggerStay:Walker");
  walker->transform().SetPosition({5, 0, 0});
  PhysicsSteps(1);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Area.TriggerExit:Walker", "Walker.TriggerExit:Area"}));
}

TEST_F(TriggerTest, SwitchingOffDeactivatingOrDestroyingEndsTheContactAtOnce) {
  const std::vector<std::string> exits = {"Area.TriggerExit:Walker", "Walker.TriggerExit:Area"};
  MoveIn();
  TakeLog();
  area->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(TakeLog(), exits);
  PhysicsSteps(2);
  EXPECT_TRUE(TakeLog().empty());
  area->GetComponent<BoxCollider>()->SetEnabled(true);
  PhysicsSteps(1);
  EXPECT_EQ(TakeLog().front(), "Area.TriggerEnter:Walker");

  walker->SetActive(false);
  EXPECT_EQ(TakeLog(), exits);
  walker->SetActive(true);
  PhysicsSteps(1);
  EXPECT_EQ(TakeLog().front(), "Area.TriggerEnter:Walker");

  Destroy(walker);
  Step();  // a last stay, then the exits when the object goes at the end of the frame
  const auto log = TakeLog();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()), exits);
  PhysicsSteps(2);
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(TriggerTest, MadeSolidTheTriggerExitsAndNoLongerReportsAsATrigger) {
  MoveIn();
  TakeLog();
  area->GetComponent<BoxCollider>()->isTrigger = false;
  PhysicsSteps(2);
  const auto log = TakeLog();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "Area.TriggerExit:Walker");
  EXPECT_EQ(log[1], "Walker.TriggerExit:Area");
  for (const auto& line : log) EXPECT_EQ(line.find("TriggerStay"), std::string::npos) << line;
}

TEST_F(TriggerTest, ACallbackThatSwitchesTheOtherOffStopsItsPendingCalls) {
  class Closer : public Behaviour {
   public:
    void OnTriggerEnter(Collider* other) override { other->SetEnabled(false); }
  };
  area->AddComponent<Closer>();  // the area hears of the contact first
  MoveIn();
  // The walker's enter never comes: the area's callback ended the contact first.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Area.TriggerEnter:Walker", "Area.TriggerExit:Walker",
                                                 "Walker.TriggerExit:Area"}));
}

// A trigger pushed deep through a thin wall and backed slowly out the way it came: Bullet's kept
// contact points only grow deeper as it goes, but the contact ends once the two are apart.
TEST_F(PhysicsTest, ATriggerBackedOutOfADeepOverlapLeavesOnceClear) {
  GameObject* wall = Box("Wall", {0, 2, 10}, {10, 4, 0.2f});
  GameObject* bumper = Box("Bumper", {0, 0.6f, 5}, {0.9f, 0.9f, 1});
  bumper->GetComponent<BoxCollider>()->isTrigger = true;
  bumper->AddComponent<Rigidbody>()->isKinematic = true;
  Listen(wall);
  PhysicsSteps(2);
  bumper->transform().SetPosition({0, 0.6f, 10.05f});
  PhysicsSteps(1);
  ASSERT_EQ(TakeLog(), std::vector<std::string>{"Wall.TriggerEnter:Bumper"});
  int exits = 0;
  for (float z = 10.05f; z > 9.0f; z -= 0.02f) {
    bumper->transform().SetPosition({0, 0.6f, z});
    PhysicsSteps(1);
    for (const auto& line : TakeLog()) {
      if (line == "Wall.TriggerExit:Bumper") ++exits;
      // Touching at most until the bumper's front face (z + 0.5) backs past the wall (9.9).
      if (line == "Wall.TriggerStay:Bumper") {
        EXPECT_GT(z + 0.5f, 9.9f - 0.05f) << "still in at " << z;
      }
    }
  }
  EXPECT_EQ(exits, 1);
}

TEST_F(PhysicsTest, AThrownBodyFliesLandsOnTheFloorAndComesToRest) {
  GameObject* floor = Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  ContactLog* floorLog = Listen(floor);
  GameObject* item = Box("Item", {0, 1.5f, 0}, {0.5f, 0.5f, 0.5f});
  auto* body = item->AddComponent<Rigidbody>();
  body->mass = 2;
  ContactLog* itemLog = Listen(item);
  body->AddForce(Vec3(0, 0, 200));  // acts for one step
  PhysicsSteps(1);
  EXPECT_NEAR(body->velocity.z, 200 * engine().time().fixedDeltaTime() / 2, 0.01f);
  StepSeconds(3);
  const Vec3 p = item->transform().position();
  EXPECT_NEAR(p.y, 0.25f, 0.05f);
  EXPECT_GT(p.z, 0.8f);
  EXPECT_LT(glm::length(body->velocity), 0.05f);
  const auto log = TakeLog();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "Floor.CollisionEnter:Item");
  EXPECT_EQ(log[1], "Item.CollisionEnter:Floor");
  EXPECT_GT(itemLog->lastNormal.y, 0.9f);  // each side's normals point toward itself
  EXPECT_LT(floorLog->lastNormal.y, -0.9f);

  // Made kinematic it stays where code puts it; gravity back on, it falls again.
  body->isKinematic = true;
  item->transform().SetPosition({0, 3, 0});
  StepSeconds(0.5);
  EXPECT_NEAR(item->transform().position().y, 3, 1e-4);
  EXPECT_EQ(TakeLog().back(), "Item.CollisionExit:Floor");
  body->isKinematic = false;
  body->useGravity = false;
  body->velocity = Vec3(0);
  StepSeconds(0.5);
  EXPECT_NEAR(item->transform().position().y, 3, 1e-3);
  body->useGravity = true;
  StepSeconds(2);
  EXPECT_NEAR(item->transform().position().y, 0.25f, 0.05f);
}

TEST_F(PhysicsTest, ChildCollidersMoveWithTheirBodyAndReportToIt) {
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  GameObject* crate = engine().CreateObject("Crate");
  crate->transform().SetPosition({0, 2, 0});
  crate->AddComponent<Rigidbody>();
  Listen(crate);
  GameObject* part = Box("Part", {0, 2, 0});
  part->transform().SetParent(&crate->transform());
  StepSeconds(2);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(part->GetComponent<BoxCollider>()->attachedRigidbody(), crate->GetComponent<Rigidbody>());
  const auto log = TakeLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0], "Crate.CollisionEnter:Floor");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject(), part);
  EXPECT_NEAR(hit.point.y, 1.0f, 0.05f);
}


// A body asleep on the floor is not tested against what stands still around it, yet what moves
// onto or off it is seen at the next step, and the contacts it rests in keep being reported.
TEST_F(PhysicsTest, ABodyAtRestStillSeesTriggersMovedOntoAndOffIt) {
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  GameObject* zone = Box("Zone", {0, 0.5f, 0}, {4, 2, 4});
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  GameObject* item = Box("Item", {0, 0.3f, 0}, {0.5f, 0.5f, 0.5f});
  item->AddComponent<Rigidbody>();
  GameObject* gate = Box("Gate", {10, 0.5f, 0}, {1, 1, 1});
  gate->GetComponent<BoxCollider>()->isTrigger = true;
  Listen(item);
  StepSeconds(4);  // landed and asleep
  TakeLog();
  PhysicsSteps(2);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Item.TriggerStay:Zone", "Item.TriggerStay:Zone"}));

  gate->transform().SetPosition({0, 0.5f, 0});
  PhysicsSteps(1);
  auto log = TakeLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "Item.TriggerEnter:Gate"), log.end());
  gate->transform().SetPosition({10, 0.5f, 0});
  zone->transform().SetPosition({10, 0.5f, 10});
  PhysicsSteps(1);
  log = TakeLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "Item.TriggerExit:Gate"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "Item.TriggerExit:Zone"), log.end());
  EXPECT_NEAR(item->transform().position().y, 0.25f, 0.05f);
}

// A body Bullet put to sleep reads still and stays put, yet whatever code does to it is seen at
// the next step: moved, pushed, given speed, made heavier, kinematic or weightless.
TEST_F(PhysicsTest, ASleepingBodyHearsEveryChangeCodeMakes) {
  struct Case {
    const char* what;
    std::function<void(Rigidbody&)> change;
    std::function<void(Rigidbody&, Vec3 rest)> check;  // after one step
  };
  const float dt = engine().time().fixedDeltaTime();
  const Case cases[] = {
      {"moved up", [](Rigidbody& b) { b.transform()->SetPosition(b.transform()->position() + Vec3(0, 2, 0)); },
       [](Rigidbody& b, Vec3 rest) {
         EXPECT_GT(b.transform()->position().y, rest.y + 1.9f);
         EXPECT_LT(b.velocity.y, 0.0f) << "falls again";
       }},
      {"given speed", [](Rigidbody& b) { b.velocity = {0, 0, 2}; },
       [](Rigidbody& b, Vec3 rest) { EXPECT_GT(b.transform()->position().z, rest.z + 0.01f); }},
      {"pushed", [](Rigidbody& b) { b.AddForce({0, 0, 100}); },
       [dt](Rigidbody& b, Vec3) { EXPECT_NEAR(b.velocity.z, 100 * dt, 0.05f); }},
      {"made heavier, then pushed",
       [](Rigidbody& b) {
         b.mass = 4;
         b.AddForce({0, 0, 100});
       },
       [dt](Rigidbody& b, Vec3) { EXPECT_NEAR(b.velocity.z, 100 * dt / 4, 0.05f); }},
      {"made weightless and thrown up",
       [](Rigidbody& b) {
         b.useGravity = false;
         b.velocity = {0, 1, 0};
       },
       [](Rigidbody& b, Vec3) { EXPECT_NEAR(b.velocity.y, 1, 1e-3f) << "no gravity slows it"; }},
      {"made kinematic and lifted",
       [](Rigidbody& b) {
         b.isKinematic = true;
         b.transform()->SetPosition({b.transform()->position().x, 3, 0});
       },
       [](Rigidbody& b, Vec3) { EXPECT_NEAR(b.transform()->position().y, 3, 1e-4f) << "hangs where put"; }},
  };
  Box("Floor", {0, -0.5f, 0}, {60, 1, 20});
  std::vector<Rigidbody*> bodies;
  float x = -25;
  for (const Case& c : cases) {
    bodies.push_back(Box(c.what, {x, 0.3f, 0}, {0.5f, 0.5f, 0.5f})->AddComponent<Rigidbody>());
    x += 8;
  }
  StepSeconds(4);
  for (size_t i = 0; i < std::size(cases); ++i) {
    Rigidbody& b = *bodies[i];
    SCOPED_TRACE(cases[i].what);
    const Vec3 rest = b.transform()->position();
    EXPECT_EQ(b.velocity, Vec3(0)) << "asleep it reads still";
    EXPECT_NEAR(rest.y, 0.25f, 0.02f);
    PhysicsSteps(2);
    EXPECT_EQ(b.transform()->position(), rest) << "and stays put";
    cases[i].change(b);
    PhysicsSteps(1);
    cases[i].check(b, rest);
  }
}

// A kinematic lift at rest lets what lies on it sleep; moved by code, it wakes and lifts it.
TEST_F(PhysicsTest, AKinematicLiftMovedByCodeWakesAndCarriesWhatSleepsOnIt) {
  GameObject* lift = Box("Lift", {0, -0.5f, 0}, {4, 1, 4});
  auto* liftBody = lift->AddComponent<Rigidbody>();
  liftBody->isKinematic = true;
  GameObject* item = Box("Item", {0, 0.3f, 0}, {0.5f, 0.5f, 0.5f});
  auto* body = item->AddComponent<Rigidbody>();
  StepSeconds(4);
  ASSERT_EQ(body->velocity, Vec3(0)) << "asleep on the lift";
  PhysicsSteps(10);
  ASSERT_NEAR(item->transform().position().y, 0.25f, 0.02f);
  for (int i = 1; i <= 20; ++i) {
    lift->transform().SetPosition({0, -0.5f + 0.02f * static_cast<float>(i), 0});
    PhysicsSteps(1);
  }
  EXPECT_GT(item->transform().position().y, 0.25f + 0.3f) << "it rides up with the lift";
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1.5f, 5, 1.5f}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject(), lift);
  EXPECT_NEAR(hit.point.y, 0.4f, 1e-3f) << "queries see the lift where it went";
}

// A body's kind decides what its colliders meet: a crate resting on the floor says nothing while
// kinematic, touches it once dynamic, and lets go when made kinematic again; a body put on or
// taken off a parent takes its child colliders along.
TEST_F(PhysicsTest, CollidersFollowTheirBodysKindAndBodiesComingAndGoing) {
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  GameObject* crate = Box("Crate", {0, 0.5f, 0});
  auto* body = crate->AddComponent<Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  Listen(crate);
  PhysicsSteps(2);
  EXPECT_TRUE(TakeLog().empty()) << "a kinematic crate rests silently";
  body->isKinematic = false;
  PhysicsSteps(1);
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"Crate.CollisionEnter:Floor"});
  body->isKinematic = true;
  PhysicsSteps(1);
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"Crate.CollisionExit:Floor"});

  // A plain box under a cart becomes the cart's once the cart gets a body, and scenery again
  // once the body goes.
  GameObject* cart = engine().CreateObject("Cart");
  GameObject* seat = Box("Seat", {5, 0.5f, 0});
  seat->transform().SetParent(&cart->transform());
  auto* cartBody = cart->AddComponent<Rigidbody>();
  cartBody->isKinematic = true;
  PhysicsSteps(1);
  cart->transform().localPosition = {0, 0, 4};
  PhysicsSteps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5, 5, 4}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject(), seat);
  EXPECT_EQ(seat->GetComponent<BoxCollider>()->attachedRigidbody(), cartBody);
  engine().Destroy(cartBody);
  PhysicsSteps(1);
  EXPECT_EQ(seat->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  cart->transform().localPosition = {0, 0, -4};
  PhysicsSteps(1);
  ASSERT_TRUE(Physics::Raycast({5, 5, -4}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject(), seat);
}

// A pose written from a contact callback, between one step's sync and the next, is seen next step.
TEST_F(TriggerTest, AnObjectMovedByACallbackIsSeenThereAtTheNextStep) {
  class Repeller : public Behaviour {
   public:
    void OnTriggerEnter(Collider* other) override { other->transform()->SetPosition({5, 0, 0}); }
  };
  area->AddComponent<Repeller>();
  MoveIn();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Area.TriggerEnter:Walker", "Walker.TriggerEnter:Area"}));
  PhysicsSteps(1);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Area.TriggerExit:Walker", "Walker.TriggerExit:Area"}));
}

// Which two overlapping colliders report anything: someone needs a body, and a trigger or a
// dynamic body must take part. Scenery and furniture resting on kinematic bodies stay silent.
TEST_F(PhysicsTest, ContactsOfEveryPairOfKindsAreReportedOnlyWhereTheyMatter) {
  enum Kind { kScenery, kSceneryTrigger, kResting, kRestingTrigger, kDynamic };
  static constexpr const char* kNames[] = {"Scenery", "SceneryTrigger", "Resting", "RestingTrigger", "Dynamic"};
  struct Case {
    Kind a, b;
    const char* expected;  // what A hears of B, "" for nothing
  };
  const Case cases[] = {
      {kScenery, kScenery, ""},
      {kScenery, kSceneryTrigger, ""},
      {kSceneryTrigger, kSceneryTrigger, ""},
      {kScenery, kResting, ""},
      {kResting, kResting, ""},
      {kSceneryTrigger, kResting, "TriggerEnter"},
      {kScenery, kRestingTrigger, "TriggerEnter"},
      {kResting, kRestingTrigger, "TriggerEnter"},
      {kRestingTrigger, kRestingTrigger, "TriggerEnter"},
      {kSceneryTrigger, kRestingTrigger, "TriggerEnter"},
      {kScenery, kDynamic, "CollisionEnter"},
      {kResting, kDynamic, "CollisionEnter"},
      {kSceneryTrigger, kDynamic, "TriggerEnter"},
      {kRestingTrigger, kDynamic, "TriggerEnter"},
      {kDynamic, kDynamic, "CollisionEnter"},
  };
  auto make = [&](Kind kind, const std::string& name, Vec3 at) {
    GameObject* o = Box(name, at);
    o->GetComponent<BoxCollider>()->isTrigger = kind == kSceneryTrigger || kind == kRestingTrigger;
    if (kind != kScenery && kind != kSceneryTrigger) {
      auto* body = o->AddComponent<Rigidbody>();
      body->isKinematic = kind != kDynamic;
      body->useGravity = false;
    }
    Listen(o);
    return o;
  };
  float x = 0;
  for (const Case& c : cases) {
    const std::string where = std::string(kNames[c.a]) + " with " + kNames[c.b];
    GameObject* a = make(c.a, "A", {x, 0, 0});
    GameObject* b = make(c.b, "B", {x + 0.5f, 0.2f, 0});
    PhysicsSteps(2);
    const auto log = TakeLog();
    const std::string heard = std::string("A.") + c.expected + ":B";
    if (*c.expected)
      EXPECT_NE(std::find(log.begin(), log.end(), heard), log.end()) << where;
    else
      EXPECT_TRUE(log.empty()) << where << ": " << log.front();
    engine().Destroy(a);
    engine().Destroy(b);
    PhysicsSteps(1);
    TakeLog();
    x += 10;
  }
}

// A moved object destroyed or switched off before the next step leaves nothing behind, and
// fields written at run time reshape the collider at the next step.
TEST_F(PhysicsTest, ChangesToObjectsThatGoBeforeTheNextStepAreSafe) {
  GameObject* shelf = engine().CreateObject("Shelf");
  GameObject* box = Box("Box", {0, 0, 3});
  box->transform().SetParent(&shelf->transform());
  GameObject* lamp = Box("Lamp", {2, 0, 3});
  shelf->transform().localPosition = {1, 0, 0};
  lamp->transform().localPosition = {2, 0, 4};
  engine().Destroy(shelf);
  lamp->GetComponent<BoxCollider>()->SetEnabled(false);
  Step(2);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({1, 0, 0}, {0, 0, 1}, hit));
  EXPECT_FALSE(Physics::Raycast({2, 0, 0}, {0, 0, 1}, hit));

  GameObject* post = engine().CreateObject("Post");
  post->transform().SetPosition({6, 0, 3});
  auto* capsule = post->AddComponent<CapsuleCollider>();
  capsule->radius = 0.2f;
  ASSERT_FALSE(Physics::Raycast({6.4f, 0, 0}, {0, 0, 1}, hit));
  capsule->radius += 0.3f;
  Step();
  EXPECT_TRUE(Physics::Raycast({6.4f, 0, 0}, {0, 0, 1}, hit));
  GameObject* crate = Box("Crate", {10, 0, 3});
  Step();
  crate->GetComponent<BoxCollider>()->size *= 3.0f;
  crate->GetComponent<BoxCollider>()->center = {0, 0, -1};
  Step();
  EXPECT_TRUE(Physics::Raycast({11.2f, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);
}

}  // namespace
