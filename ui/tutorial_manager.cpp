// The older tutorial's steps, their progress events and its preferences.
#include "ui/tutorial_manager.h"

#include "core/game_events.h"
#include "core/game_manager.h"
#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/ui/button.h"
#include "ui/hud_counters.h"

namespace game {

// Walks the player through a numbered list of steps, one at a time. Start resumes from the stored
// count of finished steps, and ShowStep switches on a step's objects and writes its line. A
// TutorialTaskButton press reaches OnCompleteTutorialTask, which hides the step, stores the new
// count, logs progress and shows the next step or clears the strip. instructionCounter is both the
// number of steps done and the index of the current one.
TutorialManager* TutorialManager::instance = nullptr;
REGISTER_COMPONENT(TutorialManager);
REGISTER_COMPONENT(TutorialTriggerDetecter);
REGISTER_COMPONENT(TutorialTaskButton);

namespace {
constexpr const char* kCompleteIndex = "completeIndex";
constexpr const char* kTutorialPref = "Tutorial";
constexpr const char* kFootStepPref = "toolFootStep";

void ShowStrip(const std::string& text) {
  if (HudCounters::instance) HudCounters::instance->UpdateTutorialPanel(text);
}

void SetGroupShown(TutorialTasks* step, bool shown) {
  if (step && step->tutorialObjects) step->tutorialObjects->SetActive(shown);
}
}  // namespace

void TutorialTasks::ReadFields(engine::FieldReader& f) { f("tutorialObjects", tutorialObjects)("taskText", taskText); }

void TutorialManager::ReadFields(engine::FieldReader& f) { f("tutorial", tutorial)("variantBTutorial", variantBTutorial); }

void TutorialManager::Awake() {
  if (instance && instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
}

void TutorialManager::OnDestroy() {
  // The check keeps a destroyed duplicate from clearing the pointer to the manager that stays.
  if (instance == this) instance = nullptr;
}

// The delivery mode is read on each call, so an index refers to the list that the current mode
// selects. Both lists share the one stored completeIndex.
std::vector<TutorialTasks>& TutorialManager::ActiveList() {
  const bool variantB = GameManager::instance && GameManager::instance->selectedDeliveryMode != 0;
  return variantB ? variantBTutorial : tutorial;
}

TutorialTasks* TutorialManager::Step(int index) {
  auto& list = ActiveList();
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

void TutorialManager::Start() {
  const int done = engine::Prefs::GetInt(kCompleteIndex, 0);
  if (done < static_cast<int>(ActiveList().size())) StartTutorial();
  else ShowStrip("");
}

void TutorialManager::StartTutorial() {
  int done = engine::Prefs::GetInt(kCompleteIndex, 0);
  if (done < 0) {
    engine::log::Warning("Tutorial progress {} is negative; starting from the first step", done);
    done = 0;
  }
  instructionCounter = done;
  // Set back to 0 on each start, so the next completed step logs whichever quarter has been
  // reached by then.
  lastQuarter_ = 0;
  if (!Step(instructionCounter)) {
    ShowStrip("");
    return;
  }
  ShowStep(instructionCounter);
}

// The index has to name an existing step, because the pointer is used unchecked for the text. Both
// callers make sure of that first.
void TutorialManager::ShowStep(int index) {
  TutorialTasks* step = Step(index);
  SetGroupShown(step, true);
  ShowStrip(step->taskText);
}

void TutorialManager::OnCompleteTutorialTask(int index) {
  // Only the current step can be completed, so a second press on the same button or a press for a
  // later step does nothing.
  if (index != instructionCounter || !Step(index)) return;
  SetGroupShown(Step(index), false);
  ++instructionCounter;
  // Stored after the increment, so the saved value is the index of the step to resume from.
  // Finishing step 0 stores 1 and logs "TutInsPress_1".
  engine::Prefs::SetInt(kCompleteIndex, instructionCounter);
  LogEvent("TutInsPress_" + std::to_string(instructionCounter));
  SendProgress();
  if (instructionCounter >= static_cast<int>(ActiveList().size())) {
    OnFinishTutorial();
    return;
  }
  ShowStep(instructionCounter);
  TutorialTasks* next = Step(instructionCounter);
  if (auto* animator = next->tutorialObjects ? next->tutorialObjects->GetComponent<engine::Animator>() : nullptr) {
    animator->SetEnabled(true);
    ShowStrip(next->taskText);
  }
}

void TutorialManager::SendProgress() {
  const auto length = static_cast<float>(ActiveList().size());
  if (length <= 0) return;
  // Whole quarters of the list completed, rounded down. With 8 steps, 3 done gives 1.5, so quarter
  // 1, already logged at step 2. With 3 steps the values are 1, 2 and 4, so 25, 50 and 100 are
  // logged and 75 is passed over.
  const int quarter = static_cast<int>(static_cast<float>(instructionCounter) / length * 100.f / 25.f);
  if (quarter <= lastQuarter_) return;
  LogEvent("TutWatch_" + std::to_string(quarter * 25));
  lastQuarter_ = quarter;
}

void TutorialManager::OnFinishTutorial() { ShowStrip(""); }

void TutorialManager::InstructionPopActive() {
  // Hides the current step's objects while the preference is 0 or unset; the strip's text and the
  // step counter stay as they are.
  if (engine::Prefs::GetInt(kTutorialPref, 0) == 0) SetGroupShown(Step(instructionCounter), false);
}

// The footstep guide this once switched on is gone; only the preference is still read.
void TutorialManager::FootStepsEnable() { static_cast<void>(engine::Prefs::GetInt(kFootStepPref, 0)); }

void TutorialManager::TurnOffFootSteps() {
  if (engine::Prefs::GetInt(kFootStepPref, 0) != 1) engine::Prefs::SetInt(kFootStepPref, 1);
}

void TutorialTriggerDetecter::ReadFields(engine::FieldReader& f) { f("tutorialIndex", tutorialIndex); }

void TutorialTaskButton::ReadFields(engine::FieldReader& f) { f("taskIndex", taskIndex); }

void TutorialTaskButton::Awake() {
  if (auto* button = gameObject()->GetComponent<engine::Button>())
    button->onClick.Subscribe(this, [this] {
      // The manager is looked up at the press, so the button may wake before it and does nothing
      // where there is none.
      if (TutorialManager::instance) TutorialManager::instance->OnCompleteTutorialTask(taskIndex);
    });
}

}  // namespace game
