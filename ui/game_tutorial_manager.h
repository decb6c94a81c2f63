// GameTutorialManager: the guided tutorial's progress, restored at start-up and saved under
// "TutorialData".
#pragma once
#include <optional>

#include "engine/core/behaviour.h"
#include "ui/tutorial_savable.h"

namespace game {

class GameTutorialManager : public engine::Behaviour {
 public:
  static GameTutorialManager* instance;

  bool isDataInitialized = false;
  bool isTutorialComplete = false;

  void Awake() override;
  void OnDestroy() override;

  // Start-up routine: registers the save action, restores progress, stamps the tutorial version.
  engine::Routine InitializeTutorial();
  // Chooses and shows the next step; the authored areas arrive with the tutorial's content.
  void CheckToDisplayTutorial();
  bool SaveTutorialData();

 private:
  std::optional<TutorialSavable> loaded_;
};

}  // namespace game
