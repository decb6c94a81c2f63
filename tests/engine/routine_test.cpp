// Routines: waits on scaled and real time, frames and conditions; nesting; stop rules.
#include <gtest/gtest.h>

#include "support/engine_test.h"
#include "support/probe.h"

using engine::NextFrame;
using engine::Routine;
using engine::Wait;
using engine::WaitRealtime;
using testing_support::EngineTest;
using testing_support::Probe;

namespace {

class RoutineTest : public EngineTest {
 protected:
  // Makes the probe on first use, so a test that builds its own objects has no spare owner. Later
  // calls in the same test return the same component, and a new fixture per test starts again from
  // null.
  Probe* owner() {
    if (!probe_) probe_ = engine().CreateObject("owner")->AddComponent<Probe>();
    return probe_;
  }
  Probe* probe_ = nullptr;
};

// The counter is held by reference and must outlive the routine. With limit 3 the first step falls
// in StartRoutine, the next two in the first and second frame, and the third frame resumes it once
// more just to find the loop condition false and end.
Routine Count(int& steps, int limit) {
  while (steps < limit) {
    ++steps;
    co_await NextFrame{};
  }
}

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWaitThenOncePerFrame) {
  int steps = 0;
  owner()->StartRoutine(Count(steps, 3));
  EXPECT_EQ(steps, 1);
  Step();
  EXPECT_EQ(steps, 2);
  // Five frames are more than it needs: one makes the third step and the next ends the routine.
  // The rest show that nothing goes on counting.
  Step(5);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(engine().routines().Count(), 0u);
}

TEST_F(RoutineTest, ScaledWaitsHoldAtTimeScaleZeroAndRealWaitsDoNot) {
  bool scaled = false, real = false;
  // A lambda coroutine reads its captures through the closure object, not from its own frame. The
  // closure therefore has to be a named local that outlives the routine, and a temporary called in
  // place would leave it dangling.
  auto waitScaled = [&]() -> Routine {
    co_await Wait{1.0f};
    scaled = true;
  };
  auto waitReal = [&]() -> Routine {
    co_await WaitRealtime{1.0f};
    real = true;
  };
  owner()->StartRoutine(waitScaled());
  owner()->StartRoutine(waitReal());
  // The scale changes after both waits have begun, so the test covers waits already under way.
  engine().time().SetTimeScale(0);
  StepSeconds(1.5);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
  engine().time().SetTimeScale(1);
  // The 1.5 s at scale zero counted for nothing, so 0.9 s still falls short of the one second
  // asked for. The next 0.2 s brings the sum to 1.1 s.
  StepSeconds(0.9);
  EXPECT_FALSE(scaled);
  StepSeconds(0.2);
  EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, WaitZeroStillYieldsAFrame) {
  bool done = false;
  auto r = [&]() -> Routine {
    co_await Wait{0};
    done = true;
  };
  owner()->StartRoutine(r());
  // StartRoutine has returned and the routine is parked at its wait, although the wait is for no
  // time at all.
  EXPECT_FALSE(done);
  Step();
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
  std::vector<std::string> order;
  auto inner = [&]() -> Routine {
    order.push_back("inner start");
    co_await Wait{0.5f};
    order.push_back("inner end");
  };
  auto outer = [&]() -> Routine {
    order.push_back("outer start");
    co_await inner();
    order.push_back("outer end");
  };
  owner()->StartRoutine(outer());
  // The inner routine has already begun inside StartRoutine, since awaiting it costs no frame of
  // its own.
  EXPECT_EQ(order, (std::vector<std::string>{"outer start", "inner start"}));
  // 0.6 s covers the inner wait of 0.5 s, and the outer routine must carry on within the same
  // stretch.
  StepSeconds(0.6);
  EXPECT_EQ(order, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, WaitUntilAndWhileCheckTheirConditionEachFrame) {
  bool gate = false;
  int passed = 0;
  auto until = [&]() -> Routine {
    co_await engine::WaitUntil{[&] { return gate; }};
    ++passed;
  };
  auto whileClosed = [&]() -> Routine {
    co_await engine::WaitWhile{[&] { return !gate; }};
    ++passed;
  };
  owner()->StartRoutine(until());
  owner()->StartRoutine(whileClosed());
  Step(10);
  EXPECT_EQ(passed, 0);
  // The condition is read through a reference, so a change between frames is seen at the next
  // check. One frame is enough for both forms.
  gate = true;
  Step();
  EXPECT_EQ(passed, 2);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdate) {
  testing_support::Journal().clear();
  auto r = [&]() -> Routine {
    co_await engine::EndOfFrame{};
    testing_support::Journal().push_back("end of frame");
  };
  owner()->label = "p";
  owner()->StartRoutine(r());
  // Drops whatever creating and labelling the owner wrote, so the comparison below covers exactly
  // one frame.
  testing_support::Journal().clear();
  Step();
  EXPECT_EQ(testing_support::Journal(), (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate", "end of frame"}));
}

// The four ways a routine ends early; each must stop it and free its frame.
TEST_F(RoutineTest, StopsOnDeactivationDestroyHandleAndStopAll) {
  struct Case {
    const char* name;
    // Takes both the probe and the handle so that all four ways fit one signature, and each case
    // uses the one it needs.
    std::function<void(Probe*, engine::RoutineHandle)> stop;
  };
  const std::vector<Case> cases = {
      {"deactivate", [](Probe* p, engine::RoutineHandle) { p->gameObject()->SetActive(false); }},
      {"destroy", [this](Probe* p, engine::RoutineHandle) { engine().Destroy(p->gameObject()); }},
      {"handle", [](Probe* p, engine::RoutineHandle h) { p->StopRoutine(h); }},
      {"stop all", [](Probe* p, engine::RoutineHandle) { p->StopAllRoutines(); }},
  };
  for (const Case& c : cases) {
    auto guard = std::make_shared<int>(0);
    // The weak pointer watches the guard without keeping it alive, so it expires when the last
    // shared owner is gone.
    std::weak_ptr<int> alive = guard;
    int ticks = 0;
    auto forever = [&ticks](std::shared_ptr<int> held) -> Routine {
      (void)held;  // lives in the frame, so its release shows the frame was freed
      for (;;) {
        ++ticks;
        co_await NextFrame{};
      }
    };
    Probe* p = engine().CreateObject(c.name)->AddComponent<Probe>();
    // Moving the guard in leaves the test with no share of its own. Without the move the local
    // would keep the object alive and the expiry check below could not pass.
    auto handle = p->StartRoutine(forever(std::move(guard)));
    Step();
    c.stop(p, handle);
    Step();
    // The count is taken a frame after the stop, so a stop that takes effect by the end of that
    // frame still passes. From here on it must not change.
    const int after = ticks;
    Step(3);
    EXPECT_EQ(ticks, after) << c.name;
    EXPECT_TRUE(alive.expired()) << c.name << ": the routine's frame was not freed";
  }
}

TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnObject) {
  auto r = [this]() -> Routine {
    co_await NextFrame{};
    // This runs while the routine itself is being resumed, so the stop must cope with a routine in
    // mid-step. The body carries on to its next wait and must not come back from it.
    owner()->gameObject()->SetActive(false);
    co_await NextFrame{};
    ADD_FAILURE() << "resumed after its object was deactivated";
  };
  owner()->StartRoutine(r());
  Step(3);
  EXPECT_EQ(engine().routines().Count(), 0u);
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
  int steps = 0;
  owner()->gameObject()->SetActive(false);
  EXPECT_FALSE(owner()->StartRoutine(Count(steps, 3)));
  // Zero steps also shows that calling a routine function does not run its body. Even the part
  // before the first wait belongs to StartRoutine, which refused.
  EXPECT_EQ(steps, 0);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
  engine::LogCapture log;
  auto bad = []() -> Routine {
    // The wait moves the throw out of StartRoutine and into a frame, where the other routine is
    // being resumed too.
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
  };
  int steps = 0;
  owner()->StartRoutine(bad());
  owner()->StartRoutine(Count(steps, 5));
  // Count makes its first step at the start and its fifth in the fourth frame, so six frames leave
  // room to spare. Its neighbour throws in the first of them.
  Step(6);
  EXPECT_EQ(log.Count("routine failed"), 1);
  EXPECT_EQ(steps, 5);
}

}  // namespace
