// Reading the tutorial's authored areas and finding the scene objects its steps name.
#include "ui/area_tutorials.h"

#include "core/authored_asset.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace game {

// Reads the tutorial's areas, tasks and steps from an authored asset and turns the paths in the
// steps into scene objects. LoadTutorialAreas fills the list through the ReadFields methods, which
// name the keys of each level. Only paths are read, so a reference has no object until Resolve
// calls FindPath. The path splits at its first slash: "Counter_0/Desk" finds "Counter_0" and then
// "Desk" below it, while a path without a slash is the top-level name itself.
engine::GameObject* TutorialSceneRef::FindPath(std::string_view path) {
  if (path.empty()) return nullptr;
  const size_t slash = path.find('/');
  engine::GameObject* root = engine::Engine::Get().FindIncludingInactive(path.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  engine::Transform* found = root->transform().Find(path.substr(slash + 1));
  return found ? found->gameObject() : nullptr;
}

// A miss is not remembered, so each call searches again until the object has arrived. Once found,
// the object is kept and the path is not consulted.
engine::GameObject* TutorialSceneRef::Resolve() {
  if (!object && !path.empty()) object = FindPath(path);
  return object.get();
}

// subTaskComplete is left out because it is progress, not authored data. Keys missing here keep
// the defaults from the header.
void TutorialSubTask::ReadFields(engine::FieldReader& f) {
  f("subTaskId", subTaskId)("actionBtnId", actionBtnId)("taskInstruction", taskInstruction);
  f("questHeading", questHeading)("questInstruction", questInstruction)("overlayTapInstruction", overlayTapInstruction);
  f("displayNavigationToTarget", displayNavigationToTarget)("displayUIOverlayScreen", displayUIOverlayScreen);
  f("enableScreenTap", enableScreenTap)("fadeOverlayScreen", fadeOverlayScreen);
  f("displayOverlayInstruction", displayOverlayInstruction)("updateQuestInstruction", updateQuestInstruction);
  f("displayQuestOnTop", displayQuestOnTop)("displayHandAnim", displayHandAnim)("isTapPressedAnim", isTapPressedAnim);
  f("unchildhandAnim", unchildhandAnim)("delayCutOut", delayCutOut)("delayNavigate", delayNavigate);
  f("dynamicBtnId", dynamicBtnId)("dynamicItemId", dynamicItemId);
  f("taskTarget", taskTarget.path)("btnToBeCutOut", btnToBeCutOut.path);
  f("subTaskUIObject", subTaskUIObject.path)("subTaskObject", subTaskObject.path);
}

void TutorialTask::ReadFields(engine::FieldReader& f) {
  f("taskId", taskId)("taskHeading", taskHeading)("subTasks", subTasks);
}

void AreaTutorials::ReadFields(engine::FieldReader& f) {
  f("areadId", areadId)("tutorialHeading", tutorialHeading)("isActionDependentTutorial", isActionDependentTutorial);
  f("canShowAreaTutorial", canShowAreaTutorial)("tutorialTasks", tutorialTasks);
}

std::vector<AreaTutorials> LoadTutorialAreas(const std::string& relativePath) {
  std::vector<AreaTutorials> areas;
  if (!ReadAuthoredAsset(relativePath, [&](engine::FieldReader& f) { f("tutorialAreas", areas); })) {
    // Areas read before the failure are dropped, so a caller never gets part of a list.
    areas.clear();
    engine::log::Error("The tutorial has no areas: {} could not be read", relativePath);
  }
  return areas;
}

}  // namespace game
