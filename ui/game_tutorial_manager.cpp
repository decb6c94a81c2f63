// Restoring and saving the tutorial's progress.
#include "ui/game_tutorial_manager.h"

#include "core/game_controller.h"
#include "core/record_saving.h"
#include "engine/core/component_registry.h"
#include "engine/core/singleton.h"

namespace game {

GameTutorialManager* GameTutorialManager::instance = nullptr;
REGISTER_COMPONENT(GameTutorialManager);

namespace {
constexpr const char* kKey = "TutorialData";
constexpr int kTutorialBuild = 3;
}  // namespace

void GameTutorialManager::Awake() { engine::TakeNewestInstance(instance, this); }
void GameTutorialManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

engine::Routine GameTutorialManager::InitializeTutorial() {
  RegisterSaveAction([this] { return SaveTutorialData(); });
  loaded_ = SerializationManager::LoadFile<TutorialSavable>(kKey);
  co_await engine::NextFrame{};
  isDataInitialized = true;
  if (GameController::instance && GameController::instance->gameData)
    GameController::instance->gameData->tutorialBuild = kTutorialBuild;
}

void GameTutorialManager::CheckToDisplayTutorial() {}

// Progress tracking arrives with the authored areas; until then no area is complete.
void GameTutorialManager::OnSubTaskComplete(const std::string&, const std::string&, const std::string*,
                                            std::function<void()>) {}
bool GameTutorialManager::IsAreaTutorialComplete(const std::string&) const { return isTutorialComplete; }
bool GameTutorialManager::IsAreaTutorialComplete(const std::string&, const std::string&,
                                                 const std::string*) const {
  return isTutorialComplete;
}
void GameTutorialManager::OnActionBtnPressed(const std::string&, std::function<void()>) {}

bool GameTutorialManager::SaveTutorialData() {
  if (!isDataInitialized) return true;
  // Until the authored areas are part of the scene, the loaded progress is written back unchanged.
  return SerializationManager::Save(loaded_.value_or(TutorialSavable{}), kKey);
}

}  // namespace game
