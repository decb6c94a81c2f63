// Played through the sound controller, so it is silent while sound is off.
#include "ui/hud_button_sound.h"

#include "core/sound_controller.h"
#include "ui/ui_controller.h"

namespace game {

void PlayHudButtonSound() {
  if (const UIController* hud = UIController::instance) SoundController::Play(hud->uiButtonSound);
}

}  // namespace game
