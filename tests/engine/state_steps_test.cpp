// A state table runs exactly the step of the current state, nothing for a state marked as having
// none or for a value outside the enum (a damaged record); the state count is read from the enum.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/enum_count.h"
#include "engine/core/state_steps.h"
#include "staff/employeestate.h"

namespace {

class Walker {
 public:
  enum class Mode { Idle = 0, Walk = 1, Run = 2, Sit = 3 };

  std::string done;
  void Step(Mode mode) {
    // Listed out of order on purpose: the state's value keys its step.
    static constexpr engine::StateSteps<Mode, Walker> kSteps{
        {{Mode::Run, &Walker::Running}, {Mode::Sit, &Walker::Walking}, {Mode::Walk, &Walker::Walking}},
        engine::NothingToDoIn{Mode::Idle}};
    kSteps.Run(*this, mode);
  }

 private:
  void Walking() { done += "walk;"; }
  void Running() { done += "run;"; }
};

TEST(StateSteps, RunsTheCurrentStatesStepOnlyAndNothingOutsideTheEnum) {
  const struct {
    int mode;
    const char* done;
  } cases[] = {
      {0, ""}, {1, "walk;"}, {2, "run;"}, {3, "walk;"}, {4, ""}, {-1, ""}, {127, ""},
  };
  for (const auto& c : cases) {
    Walker w;
    w.Step(static_cast<Walker::Mode>(c.mode));
    EXPECT_EQ(w.done, c.done) << "mode " << c.mode;
  }
}

TEST(StateSteps, TheStateCountIsReadFromTheEnum) {
  EXPECT_EQ(engine::EnumCount<Walker::Mode>(), 4);
  // Saved employee states beyond this count are read back as a fresh start.
  EXPECT_EQ(game::kEmployeestateCount, static_cast<int>(game::Employeestate::PlacedBriefCaseInLocker) + 1);
}

}  // namespace
