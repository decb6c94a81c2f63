// The tutorial walked as a person plays it: the first day's script is played, and on every step
// that dims the screen the button it asks for must be uncovered by the cut-out and reachable by a
// finger, so no step leaves the screen dimmed with no way on.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/core/script_runner.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_press.h"
#include "support/game_scene_test.h"
#include "ui/game_tutorial_manager.h"

using namespace game;

namespace {

const std::string kScript = std::string(LARKFIELD_SOURCE_DIR) + "/tests/scenarios/first_day.script";
// A delayed cut-out lands a second after its step shows; later than this it is missing.
constexpr int kCutOutFrames = 90;

bool Near(const engine::Rect& a, const engine::Rect& b) {
  return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1 && std::abs(a.width - b.width) <= 1 &&
         std::abs(a.height - b.height) <= 1;
}

class TutorialWalk : public testing_support::GameSceneTest {
 protected:
  // What is wrong with the shown step for a person, or empty.
  std::string CheckShownStep(const TutorialSubTask& step, int framesShown) {
    GameTutorialManager& tutorial = *GameTutorialManager::instance;
    const bool dimmed = tutorial.tutorialOverlayPanel && tutorial.tutorialOverlayPanel->gameObject()->activeInHierarchy();
    const bool tapToGoOn = tutorial.overlayTapPanel && tutorial.overlayTapPanel->activeInHierarchy();
    if (!dimmed || tapToGoOn || framesShown < kCutOutFrames) return "";
    engine::GameObject* target = step.btnToBeCutOut.get();
    if (!target || !target->activeInHierarchy()) return "the screen is dimmed and the button it asks for is not shown";
    const engine::script_actions::PressPoint press = engine::script_actions::FindPressPoint(engine(), *target);
    if (!press.why.empty()) return press.why;
    engine::GameObject* cut = tutorial.cutOutObject ? tutorial.cutOutObject->gameObject() : nullptr;
    if (!cut || !cut->activeInHierarchy()) return "no cut-out is shown over '" + target->name + "'";
    if (!Near(engine::RectTransform::Of(*cut)->screenRect(), engine::RectTransform::Of(*target)->screenRect()))
      return "the cut-out is not over '" + target->name + "'";
    return "";
  }
};

TEST_F(TutorialWalk, EveryDimmedStepOfTheFirstDayLeavesItsButtonUncoveredAndReachable) {
  BootMenu();
  engine::ScriptRunner script;
  ASSERT_TRUE(script.ParseFile(kScript)) << script.error();
  std::map<std::string, std::string> faults;  // step id -> what a person meets
  std::set<std::string> shown;
  std::string current;
  int framesShown = 0;
  engine::ScriptRunner::Status status;
  while ((status = script.Tick(engine())) == engine::ScriptRunner::Status::Running) {
    Step();
    GameTutorialManager* tutorial = GameTutorialManager::instance;
    const TutorialSubTask* step = tutorial ? tutorial->CurrentSubTask() : nullptr;
    const std::string id = step ? step->subTaskId : "";
    if (id != current) {
      current = id;
      framesShown = 0;
      if (!id.empty()) shown.insert(id);
    }
    ++framesShown;
    if (step && !faults.count(id))
      if (std::string fault = CheckShownStep(*step, framesShown); !fault.empty()) faults[id] = fault;
  }
  EXPECT_NE(status, engine::ScriptRunner::Status::Failed) << script.error();
  for (const auto& [id, fault] : faults) ADD_FAILURE() << id << ": " << fault;
  // The day reaches the deposit counter: every store step and every early area was walked.
  for (const char* id : {"Open_Store_Tab", "Select_Bank_Items", "Select_Chairs", "Buy_Chairs", "Select_Atm", "Buy_Atm",
                         "Select_Ticket", "Buy_Ticket", "Checkout_Order", "BankToggle", "Atm_Refill_Ok", "Fee_Info"})
    EXPECT_TRUE(shown.count(id)) << id << " was never shown";
}

}  // namespace
