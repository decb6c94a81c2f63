// Registration of managers' save actions with the running game controller.
#include "core/record_saving.h"

#include "core/game_controller.h"
#include "engine/core/engine.h"

namespace game {

namespace {
// The frame whose end already holds a save of every record, so several changes of one frame
// (a tray's stacks landing together) make one set.
struct DueSave {
  const GameController* game = nullptr;
  int64_t frame = -1;
};
DueSave& Due() {
  static DueSave due;
  return due;
}

engine::Routine SaveAtEndOfFrame(GameController* game) {
  co_await engine::EndOfFrame{};
  Due() = {};
  game->savingActions.RunAll();
}
}  // namespace

bool SaveChangeNow(const SaveAction& record) {
  GameController* game = GameController::instance;
  if (!game || SerializationManager::IsGatheringSet()) return record();
  if (!game->gameStarted) return true;
  const int64_t frame = engine::Engine::Get().time().frameCount();
  if (Due().game == game && Due().frame == frame) return true;
  // The routine ends with the controller, so it never runs on one that is gone.
  if (!game->StartRoutine(SaveAtEndOfFrame(game))) return game->savingActions.RunAll().allSaved;
  Due() = {game, frame};
  return true;
}

void RegisterSaveAction(SaveAction action) {
  if (GameController::instance) GameController::instance->AddSavingAction(std::move(action));
}

}  // namespace game
