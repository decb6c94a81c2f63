// The older tutorial placed into the running game scene from its template: the saved step shown
// in the HUD's strip, steps completed by the player's presses, its progress events and the
// preferences it keeps.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_manager.h"
#include "engine/core/engine.h"
#include "engine/core/prefs.h"
#include "support/game_scene_test.h"
#include "ui/tutorial_manager.h"
#include "ui/ui_controller.h"

using namespace game;

namespace {

// Places the older tutorial into a running game at a chosen saved step and follows it through the
// HUD strip, the step objects, the sent events and the preferences. Place must run before the
// other helpers, since they read singletons that exist only once the game has started and the
// template is placed. Tests then press the steps' done buttons and compare what changed.
class LegacyTutorialTest : public testing_support::GameSceneTest {
 protected:
  void Place(int savedIndex) {
    SeedFinishedTutorial();  // the guided tutorial leaves the strip alone
    StartGame();
    // The saved step has to be written before the template is instantiated, because the tutorial
    // picks its first shown step from it.
    engine::Prefs::SetInt("completeIndex", savedIndex);
    ASSERT_NE(engine().Instantiate("legacy_tutorial"), nullptr);
    Step(2);
  }
  std::string Strip() { return testing_support::DrawnText(engine(), UIController::instance->counters.tutorialPanelText); }
  std::vector<std::string> EventsStartingWith(const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& e : GameManager::instance->sentEvents)
      if (e.rfind(prefix, 0) == 0) found.push_back(e);
    return found;
  }
  // Steps are numbered from 1 and stored from 0; at() throws for a number outside the list.
  bool StepShown(int number) {
    return TutorialManager::instance->tutorial.at(static_cast<size_t>(number - 1)).tutorialObjects->activeInHierarchy();
  }
};

TEST_F(LegacyTutorialTest, EightStepsReportProgressInQuartersAfterEverySecondStep) {
  Place(0);
  EXPECT_EQ(Strip(), "Walk to the bank's front door");
  EXPECT_TRUE(StepShown(1));
  std::vector<std::string> progressAfter;
  for (int step = 1; step <= 8; ++step) {
    const size_t before = EventsStartingWith("TutWatch_").size();
    TouchUi("TutorialDone_" + std::to_string(step));
    Step(1);
    EXPECT_FALSE(StepShown(step));
    EXPECT_EQ(engine::Prefs::GetInt("completeIndex"), step);
    const auto progress = EventsStartingWith("TutWatch_");
    // An empty entry means this step sent no progress event. Comparing counts keeps an event from
    // an earlier step from being taken for a new one.
    progressAfter.push_back(progress.size() > before ? progress.back() : "");
    // The last step has no successor to look up.
    if (step < 8) {
      EXPECT_TRUE(StepShown(step + 1));
    }
  }
  EXPECT_EQ(progressAfter, (std::vector<std::string>{"", "TutWatch_25", "", "TutWatch_50", "", "TutWatch_75", "",
                                                     "TutWatch_100"}));
  EXPECT_EQ(EventsStartingWith("TutInsPress_").size(), 8u);
  EXPECT_EQ(EventsStartingWith("TutInsPress_").back(), "TutInsPress_8");
  EXPECT_EQ(Strip(), "") << "the strip is hidden once every step is done";
}

// The saved number counts finished steps, so 3 shows the fourth. A negative value falls back to
// the first step.
TEST_F(LegacyTutorialTest, TheSavedStepIsShownAndAStepAtOrPastTheEndHidesTheStrip) {
  struct Case {
    int saved;
    const char* strip;
  };
  for (const Case& c : {Case{3, "Sweep the dust by the counter"}, Case{-2, "Walk to the bank's front door"}, Case{8, ""}, Case{40, ""}}) {
    SCOPED_TRACE(c.saved);
    // Each case needs a fresh engine: a tutorial left over from the previous case would make the
    // new copy remove itself.
    StartEngine(LARKFIELD_DATA_DIR);
    Place(c.saved);
    EXPECT_EQ(Strip(), c.strip);
  }
}

TEST_F(LegacyTutorialTest, ASecondCopyRemovesItselfAndTheFootstepPreferenceIsSetOnce) {
  Place(0);
  TutorialManager* first = TutorialManager::instance;
  engine().Instantiate("legacy_tutorial");
  // Gives the second copy time to remove itself before the objects are counted.
  Step(2);
  EXPECT_EQ(TutorialManager::instance, first);
  EXPECT_EQ(engine().FindObjectsOfType<TutorialManager>().size(), 1u);
  first->TurnOffFootSteps();
  EXPECT_EQ(engine::Prefs::GetInt("toolFootStep"), 1);
}

}  // namespace
