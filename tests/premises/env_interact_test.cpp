// The tap rule of the game view: quick and still presses interact; long, moved or second fingers do not.
#include <gtest/gtest.h>

#include "premises/env_interact.h"
#include "premises_fixture.h"

using namespace game;
using testing_support::PremisesTest;

namespace {

// Feeds pointer events by hand to an EnvInteract while a probe named Target is the hovered object,
// then counts the probe's entries in the journal. A press goes down, time passes through Hold or
// Step, and the release decides whether it was a tap. The area follows one finger at a time
// through tapPointerId.
class TapTest : public PremisesTest {
 protected:
  void SetUp() override {
    PremisesTest::SetUp();
    area = engine().CreateObject("TouchArea")->AddComponent<EnvInteract>();
    interaction->SetCurrentInteractingObj(Probe(engine().CreateObject("Target"), "Target"));
    Step();
  }
  static engine::PointerEventData Pointer(int id, engine::Vec2 position) {
    engine::PointerEventData e;
    e.pointerId = id;
    e.position = position;
    return e;
  }
  // Holds for `seconds` in two equal frames: the time scale stretches the 1/60 s headless step.
  void Hold(float seconds) {
    // Two frames of 1/60 s at a scale of seconds * 30 add up to the wanted time: 0.49 gives a
    // scale of 14.7 and two frames of 0.245 s.
    engine().time().SetTimeScale(seconds * 30);
    Step(2);
    engine().time().SetTimeScale(1);
  }
  int Presses() const { return static_cast<int>(std::count(journal.begin(), journal.end(), "Target.OnInteract")); }

  EnvInteract* area = nullptr;
};

TEST_F(TapTest, OnlyAQuickStillTouchIsATap) {
  struct Case {
    float seconds;
    float moved;
    bool fires;
  };
  // The pairs close in on the limits: 0.49 s is still a tap and 0.5 s is not; a move of 0.2 is
  // allowed and 0.25 is too far.
  const Case cases[] = {{0.49f, 0, true}, {0.5f, 0, false}, {0.1f, 0.25f, false}, {0.1f, 0.2f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s, moved " << c.moved);
    journal.clear();
    area->OnPointerDown(Pointer(0, {100, 100}));
    Hold(c.seconds);
    area->OnPointerUp(Pointer(0, {100 + c.moved, 100}));
    EXPECT_EQ(Presses(), c.fires ? 1 : 0);
    // Tap or not, a release must clear the state, with -1 meaning that no finger is followed.
    EXPECT_EQ(area->tapPointerId, -1);
    EXPECT_EQ(area->tapTimer, 0);
  }
}

TEST_F(TapTest, ASecondFingerIsIgnoredAndDoesNotEndTheFirst) {
  area->OnPointerDown(Pointer(0, {100, 100}));
  area->OnPointerDown(Pointer(1, {300, 300}));
  Step();
  area->OnPointerUp(Pointer(1, {300, 300}));
  EXPECT_EQ(Presses(), 0);
  EXPECT_EQ(area->tapPointerId, 0);
  area->OnPointerUp(Pointer(0, {100, 100}));
  EXPECT_EQ(Presses(), 1);
}

TEST_F(TapTest, AnInterstitialCancelsThePendingTap) {
  area->OnPointerDown(Pointer(0, {100, 100}));
  Step();
  area->OnInGameAd();
  // Quick and still, so this release would count as a tap had the ad not cancelled it.
  area->OnPointerUp(Pointer(0, {100, 100}));
  EXPECT_EQ(Presses(), 0);
}

}  // namespace
