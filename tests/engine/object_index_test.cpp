// Look-ups by type answer from the engine's per-type index: the same components, in the same
// order, as a cast of every component of every object would find, through every change.
#include <gtest/gtest.h>

#include <functional>

#include "support/engine_test.h"

using engine::Behaviour;
using engine::GameObject;
using testing_support::EngineTest;

namespace {

struct Shape : Behaviour {};
struct Box : Shape {};
struct Ball : Shape {};
struct Plain : Behaviour {};
struct Clickable {
  virtual ~Clickable() = default;
  int clicks = 0;
};
// Clickable sits after Behaviour in the object, so a cast to it moves the pointer.
struct Button : Behaviour, Clickable {};
// Destroys another object from its own OnDestroy, as game code does.
struct TakesAlong : Behaviour {
  GameObject* other = nullptr;
  void OnDestroy() override {
    if (other) engine::Destroy(other);
  }
};

// What the index must answer: every component of every findable object, cast one by one.
template <class T>
std::vector<T*> Scan(const engine::Engine& e, bool includeInactive) {
  std::vector<T*> out;
  for (const auto& o : e.objects()) {
    if (o->IsDestroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
    for (const auto& c : o->components())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

class ObjectIndexTest : public EngineTest {
 protected:
  template <class T>
  void ExpectMatchesScan(const std::string& when) {
    for (bool inactive : {false, true}) {
      EXPECT_EQ(engine().FindObjectsOfType<T>(inactive), Scan<T>(engine(), inactive)) << when << " inactive=" << inactive;
      const auto all = Scan<T>(engine(), inactive);
      EXPECT_EQ(engine().FindObjectOfType<T>(inactive), all.empty() ? nullptr : all.front()) << when;
    }
  }
  void ExpectAllMatch(const std::string& when) {
    ExpectMatchesScan<Behaviour>(when);
    ExpectMatchesScan<Shape>(when);
    ExpectMatchesScan<Box>(when);
    ExpectMatchesScan<Ball>(when);
    ExpectMatchesScan<Plain>(when);
    ExpectMatchesScan<Clickable>(when);
  }
};

TEST_F(ObjectIndexTest, FollowsEveryChangeInSceneOrderWhetherAskedEarlyOrLate) {
  for (bool askEarly : {true, false}) {
    StartEngine(LARKFIELD_DATA_DIR);
    auto check = [&](const std::string& when) {
      if (askEarly) ExpectAllMatch(when);
    };
    check("empty");
    GameObject* a = engine().CreateObject("a");
    a->AddComponent<Box>();
    GameObject* b = engine().CreateObject("b");
    b->AddComponent<Button>();
    b->AddComponent<Ball>();
    GameObject* child = engine().CreateObject("child", &b->transform());
    child->AddComponent<Box>();
    child->AddComponent<Plain>();
    check("created");
    // A component added to the oldest object sorts before the newer objects' ones.
    a->AddComponent<Ball>();
    a->AddComponent<Button>();
    check("added to an older object");
    b->SetActive(false);
    check("parent deactivated");
    b->SetActive(true);
    a->GetComponent<Ball>()->SetEnabled(false);
    check("component disabled");
    engine().Destroy(a->GetComponent<Box>());
    check("component destroy pending");
    Step();
    check("component destroyed");
    auto* along = engine().CreateObject("along")->AddComponent<TakesAlong>();
    along->other = a;
    engine().Destroy(b);
    check("object destroy pending");
    engine().Destroy(along->gameObject());
    Step();
    check("destroyed with children, and another from OnDestroy");
    GameObject* late = engine().CreateObject("late");
    late->AddComponent<Button>();
    late->AddComponent<Box>();
    ExpectAllMatch(askEarly ? "after all" : "first asked after all");
    ASSERT_EQ(engine().FindObjectsOfType<Shape>().size(), 1u);
  }
}

TEST_F(ObjectIndexTest, LooksUpInterfacesAtTheirOwnAddress) {
  GameObject* o = engine().CreateObject("o");
  o->AddComponent<Plain>();
  auto* button = o->AddComponent<Button>();
  Clickable* expected = button;
  ASSERT_NE(static_cast<void*>(expected), static_cast<void*>(button)) << "the fixture must move the pointer";
  for (int i = 0; i < 2; ++i) {  // the second look-up reads the learnt offset
    EXPECT_EQ(o->GetComponent<Clickable>(), expected);
    EXPECT_EQ(engine().FindObjectOfType<Clickable>(), expected);
    EXPECT_EQ(o->GetComponent<Shape>(), nullptr);
  }
  engine().FindObjectOfType<Clickable>()->clicks++;
  EXPECT_EQ(button->clicks, 1);
}

TEST_F(ObjectIndexTest, SceneSwitchEmptiesTheLists) {
  for (int i = 0; i < 50; ++i) engine().CreateObject("o")->AddComponent<Box>();
  ASSERT_EQ(engine().FindObjectsOfType<Box>().size(), 50u);
  for (const auto& o : engine().objects()) engine().Destroy(o.get());
  Step();
  EXPECT_TRUE(engine().FindObjectsOfType<Box>().empty());
  EXPECT_TRUE(engine().FindObjectsOfType<Behaviour>(true).empty());
}

}  // namespace
