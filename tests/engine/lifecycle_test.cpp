// Behaviour lifecycle, destruction, Ref handles, delayed calls and singletons.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/singleton.h"
#include "support/engine_test.h"
#include "support/probe.h"

using engine::GameObject;
using testing_support::EngineTest;
using testing_support::Journal;
using testing_support::Probe;

namespace {

// Fixture for the tests below: probes write "label.Event" lines into a journal, and a test drains
// it with Take and compares the exact sequence. The journal is reached through a free function
// rather than held by the fixture, so SetUp empties it; otherwise lines from an earlier test would
// show up in this one's first Take.
class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Journal().clear();
  }
  // The label is set only after AddComponent returns. On an active object Awake and OnEnable have
  // already run by then and are journalled as "probe.", which is why most callers drop them with
  // Take first. On an inactive object Awake is still to come, so it uses the given label.
  Probe* MakeProbe(const std::string& label, GameObject* object = nullptr) {
    if (!object) object = engine().CreateObject(label);
    auto* p = object->AddComponent<Probe>();
    p->label = label;
    return p;
  }
  // Swaps in an empty journal while returning the old one, so each expectation sees only what
  // happened since the previous Take.
  std::vector<std::string> Take() { return std::exchange(Journal(), {}); }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, RunsInOrderFromCreationToDestruction) {
  GameObject* object = engine().CreateObject("a");
  object->AddComponent<Probe>()->label = "a";  // Awake/OnEnable ran under the default label
  EXPECT_EQ(Take(), (Calls{"probe.Awake", "probe.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
  // Destroy only marks the object. It still gets Update and LateUpdate in the coming frame, and
  // OnDisable and OnDestroy follow at that frame's end, so reading the pointer on the next line is
  // valid.
  engine().Destroy(object);
  EXPECT_EQ(object->IsDestroyPending(), true);
  Step();
  EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

// The frame loop visits only behaviours with a step of their own: every way of having one counts.
struct Quiet : engine::Behaviour {};
// Journals the object's name instead of a label, so that several objects with the same behaviour
// class can be told apart.
struct Ticks : engine::Behaviour {
  void Update() override { Journal().push_back(gameObject()->name + ".Update"); }
};
struct TicksToo : Ticks {};  // its Update comes from the class above
// As a class, its overrides are private. Access does not affect virtual dispatch, so the engine
// must still find and call them.
class Hidden : public engine::Behaviour {
  void LateUpdate() override { Journal().push_back(gameObject()->name + ".LateUpdate"); }
  void FixedUpdate() override { Journal().push_back(gameObject()->name + ".FixedUpdate"); }
};

TEST_F(LifecycleTest, EveryOverriddenStepRunsHoweverItIsDeclared) {
  // With the fixed step equal to the headless frame step, one Step gives exactly one FixedUpdate;
  // the default could give none or several and break the exact list below.
  engine().time().SetFixedDeltaTime(static_cast<float>(engine::Engine::kHeadlessStep));
  engine().CreateObject("quiet")->AddComponent<Quiet>();
  engine().CreateObject("mid")->AddComponent<Ticks>();
  engine().CreateObject("derived")->AddComponent<TicksToo>();
  engine().CreateObject("hidden")->AddComponent<Hidden>();
  engine().CreateObject("given")->AddComponent(std::make_unique<TicksToo>());  // the class unknown here
  Step();
  // Phases come first, then creation order within a phase: the fixed step, the three Updates as
  // mid, derived, given, and last LateUpdate. The quiet object adds nothing.
  EXPECT_EQ(Take(), (Calls{"hidden.FixedUpdate", "mid.Update", "derived.Update", "given.Update", "hidden.LateUpdate"}));
}

TEST_F(LifecycleTest, StartRunsOnlyOnFirstActivation) {
  GameObject* object = engine().CreateObject("a");
  object->SetActive(false);
  // Added while the object is inactive, so Awake is held back until activation and is journalled
  // as "a.Awake", not "probe.Awake".
  MakeProbe("a", object);
  Step();
  EXPECT_TRUE(Take().empty()) << "nothing runs on an inactive object, not even Awake";
  object->SetActive(true);
  Step();
  EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
  // Switching off and on within one frame is not merged into nothing: both callbacks run. Start is
  // missing from the list because it already ran on the first activation.
  object->SetActive(false);
  object->SetActive(true);
  Step();
  EXPECT_EQ(Take(), (Calls{"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
  GameObject* parent = engine().CreateObject("parent");
  GameObject* child = engine().CreateObject("child", &parent->transform());
  MakeProbe("child", child);
  Take();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  // OnDisable is expected without a Step, so it must run inside SetActive itself. The child's own
  // flag stays true; only its state in the hierarchy changes.
  EXPECT_EQ(Take(), (Calls{"child.OnDisable"}));
  EXPECT_EQ(engine().Find("child"), nullptr);
  EXPECT_EQ(engine().FindIncludingInactive("child"), child);
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotUpdate) {
  GameObject* object = engine().CreateObject("a");
  // Built outside the object so that the label and the disabled flag are in place before Awake
  // runs. Awake depends on the object being active, while OnEnable, Start and the updates also
  // need the component enabled.
  auto probe = std::make_unique<Probe>();
  probe->label = "a";
  probe->SetEnabled(false);
  object->AddComponent(std::move(probe));
  Step();
  EXPECT_EQ(Take(), (Calls{"a.Awake"}));
}

TEST_F(LifecycleTest, DestroyingAParentFreesTheWholeTreeAndEmptiesRefs) {
  GameObject* parent = engine().CreateObject("parent");
  GameObject* child = engine().CreateObject("child", &parent->transform());
  Probe* probe = MakeProbe("child", child);
  engine::Ref<GameObject> childRef = child;
  engine::Ref<Probe> probeRef = probe;
  engine().Destroy(parent);
  EXPECT_TRUE(childRef) << "destruction waits for the end of the frame";
  Step();
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(probeRef.get(), nullptr);
  // Only the parent was destroyed, so an empty list shows that the child went with it.
  EXPECT_TRUE(engine().objects().empty());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
  GameObject* object = engine().CreateObject("a");
  engine::Ref<GameObject> ref = object;
  engine().Destroy(object, 0.5f);
  // 0.4 s stays short of the 0.5 s delay and 0.4 + 0.2 = 0.6 s is past it; neither check sits on
  // the exact boundary, where frame rounding would decide.
  StepSeconds(0.4);
  EXPECT_TRUE(ref);
  StepSeconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
  struct Thrower : engine::Behaviour {
    void Update() override { throw std::runtime_error("boom"); }
  };
  engine().CreateObject("bad")->AddComponent<Thrower>();
  // Created after the throwing object, so its Update comes later in the same pass. If the
  // exception escaped the loop, "good.Update" and "good.LateUpdate" would be missing.
  MakeProbe("good");
  Take();
  engine::LogCapture log;
  Step();
  EXPECT_EQ(log.Count("boom"), 1);
  EXPECT_EQ(Take(), (Calls{"good.Start", "good.Update", "good.LateUpdate"}));
}

TEST_F(LifecycleTest, ApplicationPauseAndQuitReachActiveBehaviours) {
  MakeProbe("a");
  GameObject* hidden = engine().CreateObject("b");
  hidden->SetActive(false);
  MakeProbe("b", hidden);
  Take();
  // No Step runs here: pause, resume and quit must reach the behaviour directly from these calls,
  // even before its Start. The probe on the inactive object hears none of them.
  engine().ApplicationPause(true);
  engine().ApplicationPause(false);
  engine().ApplicationQuit();
  EXPECT_EQ(Take(), (Calls{"a.Pause", "a.Resume", "a.Quit"}));
  EXPECT_TRUE(engine().quitRequested());
}

TEST_F(LifecycleTest, InvokeRunsOnScaledTimeAndStopsWithItsOwner) {
  Probe* probe = MakeProbe("a");
  int once = 0, repeated = 0;
  probe->Invoke([&] { ++once; }, 0.5f);
  probe->InvokeRepeating([&] { ++repeated; }, 0.25f, 0.25f);
  engine().time().SetTimeScale(0);
  StepSeconds(2);
  EXPECT_EQ(once, 0) << "time scale 0 stops delayed calls";
  EXPECT_EQ(repeated, 0);
  engine().time().SetTimeScale(1);
  // Slightly more than 1 s, so that rounding in the summed frame times cannot leave out the call
  // due at 1.0. The next one is due at 1.25, well clear.
  StepSeconds(1.01);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 4);  // at 0.25, 0.5, 0.75, 1.0
  // The owner goes at the end of the next frame, before the repeat due at 1.25, so the count must
  // stay at 4.
  engine().Destroy(probe->gameObject());
  StepSeconds(1);
  EXPECT_EQ(repeated, 4) << "destroying the owner cancels its calls";
}

TEST_F(LifecycleTest, CancelInvokeByHandle) {
  Probe* probe = MakeProbe("a");
  int a = 0, b = 0;
  // Both calls have the same delay and owner, so only the handle distinguishes them; cancelling by
  // time or owner would also lose the second.
  auto first = probe->Invoke([&] { ++a; }, 0.1f);
  probe->Invoke([&] { ++b; }, 0.1f);
  probe->CancelInvoke(first);
  StepSeconds(0.2);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  // Nothing is left pending: one call was cancelled and the other, a single shot, has run.
  EXPECT_FALSE(probe->IsInvoking());
}

// A component added and removed in one frame never starts, and nothing holds it once it is freed
// (the sanitizer run reads every list the engine keeps).
struct AddsAndDropsAProbe : engine::Behaviour {
  bool done = false;
  void Update() override {
    // exchange returns the old value while setting the flag, so the first Update passes and every
    // later one returns here.
    if (std::exchange(done, true)) return;
    engine::Destroy(gameObject()->AddComponent<Probe>());
  }
};

TEST_F(LifecycleTest, AComponentRemovedBeforeItsStartIsForgottenEverywhere) {
  engine().CreateObject("host")->AddComponent<AddsAndDropsAProbe>();
  // The first frame adds and removes the probe; the two further frames make the engine walk its
  // lists again, where a leftover pointer would be touched.
  Step(3);
  const Calls calls = Take();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "probe.Start"), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "probe.OnDestroy"), 1);
}

// The static pointer outlives any one engine or test, so OnDestroy has to release it, or a later
// test would start with a dangling instance.
struct KeepFirst : engine::Behaviour {
  static inline KeepFirst* instance = nullptr;
  void Awake() override { engine::KeepFirstInstance(instance, this); }
  void OnDestroy() override { engine::ReleaseInstance(instance, this); }
};
// Same shape as the class above but the opposite rule: a later Awake takes over the pointer, and
// the earlier copy stays alive.
struct TakeNewest : engine::Behaviour {
  static inline TakeNewest* instance = nullptr;
  void Awake() override { engine::TakeNewestInstance(instance, this); }
  void OnDestroy() override { engine::ReleaseInstance(instance, this); }
};

TEST_F(LifecycleTest, SingletonRules) {
  auto* first = engine().CreateObject("k1")->AddComponent<KeepFirst>();
  auto* second = engine().CreateObject("k2")->AddComponent<KeepFirst>();
  auto* olderNewest = engine().CreateObject("t1")->AddComponent<TakeNewest>();
  auto* newest = engine().CreateObject("t2")->AddComponent<TakeNewest>();
  // The surplus copy is destroyed at the end of a frame, so the look-up by name needs this step.
  // After it, the pointer to that copy must not be followed.
  Step();
  EXPECT_EQ(KeepFirst::instance, first);
  EXPECT_EQ(engine().FindIncludingInactive("k2"), nullptr) << "the later copy destroyed itself";
  (void)second;
  EXPECT_EQ(TakeNewest::instance, newest);
  EXPECT_NE(engine().Find("t1"), nullptr) << "the older copy stays";
  (void)olderNewest;
  engine().Destroy(first->gameObject());
  engine().Destroy(newest->gameObject());
  Step();
  EXPECT_EQ(KeepFirst::instance, nullptr);
  // Releasing the newest instance leaves null; the pointer does not fall back to "t1", which is
  // still alive.
  EXPECT_EQ(TakeNewest::instance, nullptr);
}

TEST_F(LifecycleTest, FindsByNameTagAndType) {
  GameObject* a = engine().CreateObject("a");
  a->tag = "Player";
  GameObject* b = engine().CreateObject("b", &a->transform());
  MakeProbe("b", b);
  // Type look-ups skip the probe from here on unless asked to include inactive objects.
  // GetComponentInParent still finds it because the search starts at the object itself, and the
  // transform's Find ignores activity.
  b->SetActive(false);
  EXPECT_EQ(engine().FindWithTag("Player"), a);
  EXPECT_EQ(engine().FindObjectOfType<Probe>(), nullptr);
  EXPECT_NE(engine().FindObjectOfType<Probe>(true), nullptr);
  EXPECT_EQ(a->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_NE(a->GetComponentInChildren<Probe>(true), nullptr);
  EXPECT_EQ(b->GetComponentInParent<Probe>(), b->GetComponent<Probe>());
  EXPECT_EQ(a->transform().Find("b"), &b->transform());
}

}  // namespace
