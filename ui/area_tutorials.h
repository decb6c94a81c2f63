// AreaTutorials, TutorialTask and TutorialSubTask: the guided tutorial's authored areas, tasks and
// steps, read from assets/tutorial/, with the run-time flags the progress overwrites.
#pragma once
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

// A scene object a step names by its path ("HUDCanvas/Home", "Counter_0/Desk"); looked up when the
// step is shown, since the objects come from several content files and some arrive later.
struct TutorialSceneRef {
  std::string path;
  engine::Ref<engine::GameObject> object;

  engine::GameObject* get() const { return object.get(); }
  explicit operator bool() const { return static_cast<bool>(object); }
  // Finds the object at `path` (inactive ones too); empty when the path is empty or names nothing.
  engine::GameObject* Resolve();
  // The object anywhere in the scene at a path of names from a top-level object.
  static engine::GameObject* FindPath(std::string_view path);
};

struct TutorialSubTask {
  std::string subTaskId;
  std::string actionBtnId;
  std::string taskInstruction;
  std::string questHeading = "Tutorial";
  std::string questInstruction;
  std::string overlayTapInstruction = "Tap To Continue";
  bool subTaskComplete = false;
  bool displayNavigationToTarget = false;
  bool displayUIOverlayScreen = false;
  bool enableScreenTap = false;
  bool fadeOverlayScreen = false;
  bool displayOverlayInstruction = false;
  bool updateQuestInstruction = false;
  bool displayQuestOnTop = true;
  bool displayHandAnim = false;
  bool isTapPressedAnim = false;
  bool unchildhandAnim = false;
  bool delayCutOut = false;
  bool delayNavigate = false;
  std::string dynamicBtnId;
  std::string dynamicItemId;
  TutorialSceneRef taskTarget;
  TutorialSceneRef btnToBeCutOut;
  TutorialSceneRef subTaskUIObject;
  TutorialSceneRef subTaskObject;

  void ReadFields(engine::FieldReader& f);
};

struct TutorialTask {
  std::string taskId;
  std::string taskHeading;
  bool taskComplete = false;
  std::vector<TutorialSubTask> subTasks;

  void ReadFields(engine::FieldReader& f);
};

struct AreaTutorials {
  std::string areadId;
  std::string tutorialHeading;
  bool areaTutorialComplete = false;
  bool canShowAreaTutorial = false;
  bool isActionDependentTutorial = false;
  std::vector<TutorialTask> tutorialTasks;

  void ReadFields(engine::FieldReader& f);
};

// Reads the authored area list; empty (with a log line) when the file is missing or malformed.
std::vector<AreaTutorials> LoadTutorialAreas(const std::string& relativePath);

}  // namespace game
