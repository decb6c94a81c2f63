// TutorialManager: the older, simpler tutorial: a numbered list of steps, each a line in the
// HUD's tutorial strip and a group of scene objects switched on, with the progress in the
// preferences. The game scene runs the guided tutorial instead; this one runs only where a
// scene carries it (the legacy_tutorial template).
#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

struct TutorialTasks {
  engine::Ref<engine::GameObject> tutorialObjects;
  std::string taskText;
  void ReadFields(engine::FieldReader& f);
};

class TutorialManager : public engine::Behaviour {
 public:
  static TutorialManager* instance;

  int instructionCounter = 0;
  std::vector<TutorialTasks> tutorial;
  std::vector<TutorialTasks> variantBTutorial;  // used when the delivery mode is not 0

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;
  void Start() override;

  void StartTutorial();
  void OnCompleteTutorialTask(int index);
  void OnFinishTutorial();
  void InstructionPopActive();
  void FootStepsEnable();
  void TurnOffFootSteps();

 private:
  std::vector<TutorialTasks>& ActiveList();
  TutorialTasks* Step(int index);
  void ShowStep(int index);
  void SendProgress();
  int lastQuarter_ = 0;
};

// The older tutorial's trigger volume: authored with a step number, it does nothing.
class TutorialTriggerDetecter : public engine::Behaviour {
 public:
  int tutorialIndex = 0;
  void ReadFields(engine::FieldReader& f) override;
};

// A button of a step's object group that completes that step when pressed: how the older
// tutorial's scene reaches its operations.
class TutorialTaskButton : public engine::Behaviour {
 public:
  int taskIndex = 0;
  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
};

}  // namespace game
