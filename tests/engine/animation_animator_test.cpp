// Animator: parameters, states played with a cross-fade, trigger transitions and timed states.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "support/engine_test.h"

using engine::Animator;
using testing_support::EngineTest;

namespace {

class AnimatorTest : public EngineTest {
 protected:
  // Awake is called by hand once the states are filled in, and the animator then stands in the
  // first one, "Idle".
  Animator* Make() {
    auto* a = engine().CreateObject("QuestCard")->AddComponent<Animator>();
    // A state holds its name, its length in seconds and the state that follows. "ComingIn" moves
    // on to "OnScreen" after 0.5 s; a state of length 0 stays until something else moves it.
    a->states = {{"Idle", 0, ""}, {"ComingIn", 0.5f, "OnScreen"}, {"OnScreen", 0, ""}, {"GoingOut", 0, ""}};
    // From "OnScreen" to "GoingOut" on the trigger "leave", with a fade of 0.2 s.
    a->transitions = {{"OnScreen", "GoingOut", "leave", 0.2f}};
    a->Awake();
    return a;
  }
};

}  // namespace

TEST_F(AnimatorTest, ParametersKeepTheirTypes) {
  Animator* a = Make();
  a->SetFloat("Speed", 2.5f);
  a->SetInteger("Tool", 3);
  a->SetBool("Apply", true);
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 2.5f);
  EXPECT_EQ(a->GetInteger("Tool"), 3);
  EXPECT_TRUE(a->GetBool("Apply"));
  EXPECT_FALSE(a->GetBool("Missing"));

  engine::LogCapture log;
  a->SetInteger("Apply", 1);  // a bool already
  EXPECT_TRUE(log.Contains("parameter 'Apply' has another type"));
  EXPECT_TRUE(a->GetBool("Apply"));
}

TEST_F(AnimatorTest, StatesCrossFadeAndMoveOnAfterTheirLength) {
  Animator* a = Make();
  EXPECT_EQ(a->currentState(), "Idle");
  a->CrossFade("ComingIn", 0.2f);
  EXPECT_TRUE(a->IsInTransition());
  StepSeconds(0.1);
  // 0.1 s of a 0.2 s fade is half way; the tolerance allows for a frame more or less.
  EXPECT_NEAR(a->transitionProgress(), 0.5f, 0.1f);
  // The total is now 0.55 s, past the 0.5 s of "ComingIn". Its length therefore runs from the
  // start of the fade; counted from the end it would take 0.7 s.
  StepSeconds(0.45);
  EXPECT_EQ(a->currentState(), "OnScreen");
  EXPECT_EQ(a->previousState(), "ComingIn");

  engine::LogCapture log;
  a->Play("Dancing");
  EXPECT_EQ(a->currentState(), "OnScreen");
  EXPECT_TRUE(log.Contains("no state 'Dancing'"));
}

TEST_F(AnimatorTest, ATriggerFiresItsTransitionOnceAndIsConsumed) {
  Animator* a = Make();
  a->SetTrigger("leave");  // not from Idle: stays set
  Step();
  EXPECT_EQ(a->currentState(), "Idle");
  EXPECT_TRUE(a->IsTriggerSet("leave"));
  // Without the reset, the waiting trigger would fire as soon as "OnScreen" is playing.
  a->ResetTrigger("leave");
  a->Play("OnScreen");
  Step();
  EXPECT_EQ(a->currentState(), "OnScreen");
  a->SetTrigger("leave");
  Step();
  EXPECT_EQ(a->currentState(), "GoingOut");
  EXPECT_FALSE(a->IsTriggerSet("leave"));
}
