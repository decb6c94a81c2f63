// Short calls from the HUD's buttons into the tutorial, each doing nothing when no tutorial runs.
#pragma once
#include <functional>
#include <string>

#include "ui/game_tutorial_manager.h"

namespace game::tutorial_calls {

inline GameTutorialManager* Tutorial() { return GameTutorialManager::instance; }

inline bool AreaComplete(const std::string& area) { return Tutorial() && Tutorial()->IsAreaTutorialComplete(area); }

inline void SubTask(const std::string& task, const std::string& subTask, const std::string& area,
                    std::function<void()> action = {}) {
  if (Tutorial()) Tutorial()->OnSubTaskComplete(task, subTask, &area, std::move(action));
}

inline bool SubTaskComplete(const std::string& area, const std::string& task, const std::string& subTask) {
  return Tutorial() && Tutorial()->IsAreaTutorialComplete(area, task, &subTask);
}

inline void TutorialAction(const std::string& action) {
  if (Tutorial()) Tutorial()->OnActionBtnPressed(action);
}

}  // namespace game::tutorial_calls
