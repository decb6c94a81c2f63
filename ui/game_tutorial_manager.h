// GameTutorialManager: the guided tutorial's progress, restored at start-up and saved under
// "TutorialData".
#pragma once
#include <functional>
#include <optional>
#include <string>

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

  // The protocol every subsystem reports and tests progress through. A null area id means the
  // area on display.
  void OnSubTaskComplete(const std::string& _taskId, const std::string& _subTaskId,
                         const std::string* _areaId = nullptr, std::function<void()> _action = {});
  bool IsAreaTutorialComplete(const std::string& _areaId) const;
  bool IsAreaTutorialComplete(const std::string& _areaId, const std::string& _taskId,
                              const std::string* _subTaskId) const;
  void OnActionBtnPressed(const std::string& _actionId, std::function<void()> _action = {});

 private:
  std::optional<TutorialSavable> loaded_;
};

}  // namespace game
