// Registration of managers' save actions with the running game controller.
#include "core/record_saving.h"

#include "core/game_controller.h"

namespace game {

void RegisterSaveAction(SaveAction action) {
  if (GameController::instance) GameController::instance->AddSavingAction(std::move(action));
}

}  // namespace game
